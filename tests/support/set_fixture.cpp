#include "support/set_fixture.h"

#include <fstream>
#include <stdexcept>

#include "catalogue/set_records.h"
#include "engine/world.h"
#include "gameplay/run/game.h"

namespace {
template <class T>
std::optional<T> Opt(const nlohmann::json& j, const char* key) {
  if (!j.contains(key)) return std::nullopt;
  return j.at(key).get<T>();
}
}  // namespace

ObjData ObjFromFixture(const nlohmann::json& j) {
  ObjData o;
  o.name = j.at("name").get<std::string>();
  o.x = j.at("x").get<double>();
  o.y = j.at("y").get<double>();
  o.dir = j.at("dir").get<int>();
  o.moveDir = j.at("moveDir").get<int>();
  o.angle = j.at("angle").get<double>();
  o.type = j.at("type").get<int>();
  o.set = j.at("set").get<int>();
  o.size = Opt<double>(j, "size");
  o.sid = Opt<int>(j, "sid");
  o.seq = Opt<int>(j, "seq");
  o.hookId = Opt<int>(j, "hookId");
  o.p1 = Opt<int>(j, "p1");
  o.p2 = Opt<int>(j, "p2");
  return o;
}

std::shared_ptr<SetData> SetFromFixture(const nlohmann::json& j) {
  auto s = std::make_shared<SetData>();
  s->ID = j.at("ID").get<int>();
  s->difficulty = j.at("difficulty").get<int>();
  for (const auto& o : j.at("objects")) s->objects.push_back(ObjFromFixture(o));
  s->counter = Opt<int>(j, "counter");
  s->index = Opt<int>(j, "index");
  return s;
}

nlohmann::json LoadFixture(const std::string& name) {
  std::ifstream in(std::string(SKYSHAFT_FIXTURES) + "/" + name);
  if (!in) throw std::runtime_error("missing fixture " + name);
  return nlohmann::json::parse(in);
}

void InstallSetFixture(const std::string& name) {
  const nlohmann::json j = LoadFixture(name);
  Game& g = the<Game>();
  g.setData.clear();
  for (const auto& s : j.at("setData")) g.setData.push_back(SetFromFixture(s));
  g.setCount = int(g.setData.size());
  g.tutData = SetFromFixture(j.at("tutData"));
  g.tutAlt = SetFromFixture(j.at("tutAlt"));
  g.atmData = SetFromFixture(j.at("atmData"));
  g.adSet = SetFromFixture(j.at("adSet"));
  GameObstaclesPrepare();
}
