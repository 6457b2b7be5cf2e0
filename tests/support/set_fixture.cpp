/*
 * Fills the game object with sets read from a JSON fixture, so tests can run on known data. A
 * missing file, malformed JSON, an absent key or a rejected set throws instead of leaving a gap.
 */
#include "support/set_fixture.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "catalogue/set_records.h"
#include "engine/world.h"
#include "gameplay/run/game.h"
#include "test_paths.h"

namespace {
// The fixture files are written by hand, so a malformed one fails the test loudly.
std::shared_ptr<SetData> Read(const nlohmann::json& j, const std::string& where) {
  auto s = SetDataFromJson(j, where);
  if (!s) throw std::runtime_error("bad set in the fixture: " + where);
  return std::make_shared<SetData>(std::move(*s));
}
}  // namespace

nlohmann::json LoadFixture(const std::string& name) {
  std::ifstream in(std::string(SKYSHAFT_FIXTURES) + "/" + name);
  if (!in) throw std::runtime_error("missing fixture " + name);
  return nlohmann::json::parse(in);
}

void InstallSetFixture(const std::string& name) {
  const nlohmann::json j = LoadFixture(name);
  Game& g = the<Game>();
  // Emptied first, so a second install replaces the table instead of adding to it.
  g.setData.clear();
  for (const auto& s : j.at("setData")) g.setData.push_back(Read(s, name));
  g.setCount = int(g.setData.size());
  g.tutData = Read(j.at("tutData"), name);
  g.tutAlt = Read(j.at("tutAlt"), name);
  g.atmData = Read(j.at("atmData"), name);
  g.adSet = Read(j.at("adSet"), name);
  // Comes last, when the table, its count and the special sets are all in place.
  GameObstaclesPrepare();
}
