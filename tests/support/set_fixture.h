#pragma once
#include <string>

#include <nlohmann/json.hpp>

nlohmann::json LoadFixture(const std::string& name);  // a JSON file of tests/fixtures/

// Puts a fixture's set table and special sets on the game object and builds the pool, as the program
// start does with the catalogue.
void InstallSetFixture(const std::string& name);
