#pragma once
#include <nlohmann/json.hpp>

// An asynchronous platform result, delivered to every instance's Async at the start of the next frame:
// a JSON object whose "type" names the result ("AdMob_OnLoaded") and whose other keys its sender fills
// in. A type of its own, so that the instance base and the world name it without the JSON header.
struct AsyncEvent {
  nlohmann::json fields;
};
