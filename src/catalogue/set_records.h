#pragma once
#include <string>
#include <vector>

// Scaffold: the set records come with the issue "The obstacle-set catalogue: the 159 sets, the special sets,
// and the tools to check and look at them".
struct ObjData {
  std::string name;
};

struct SetData {
  int ID = 0;
  int difficulty = 0;
  std::vector<ObjData> objects;
  int counter = 0;
  int index = 0;
};
