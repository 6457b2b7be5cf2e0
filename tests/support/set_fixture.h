#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

struct ObjData;
struct SetData;

// Reads a test's set records from JSON in the record form (optional fields stay absent when missing).
// The fixture files are written by hand, so a malformed one fails the test loudly.
ObjData ObjFromFixture(const nlohmann::json& j);
std::shared_ptr<SetData> SetFromFixture(const nlohmann::json& j);
nlohmann::json LoadFixture(const std::string& name);  // a file of tests/fixtures/

// Puts the fixture's table and special sets on the game object and builds the pool, as the program
// start does with the catalogue.
void InstallSetFixture(const std::string& name);
