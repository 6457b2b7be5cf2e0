#pragma once
#include <array>
#include <cstdint>
#include <cassert>
#include <string>
#include <type_traits>

#include "engine/handle.h"
#include "engine/kinds.h"

class World;
struct AsyncEvent;  // engine/async_event.h

// The base of every object kind. A kind is a C++ class; its parent kind is its base class, and a child
// that wants the parent's handler calls it explicitly (Parent::EndStep()).
class Instance {
 public:
  virtual ~Instance() = default;

  virtual void Create() {}
  virtual void Destroy() {}
  virtual void RoomStart() {}
  virtual void BeginStep() {}
  virtual void Step() {}
  virtual void EndStep() {}
  // The engine's default: the sprite's current frame with the drawn transform, blend and alpha;
  // nothing without a sprite.
  virtual void Draw();
  virtual void DrawEnd() {}
  virtual void DrawGui() {}
  virtual void Alarm(int /*n*/) {}
  virtual void Async(const AsyncEvent& /*event*/) {}

  // Engine fields, as the engine names them.
  double x = 0, y = 0;
  // Side by side from y on (32 bytes): how far a shape reaches up and down the shaft is worked out from these
  // alone, and the collision pass compares them with what it saw before as one block.
  double image_xscale = 1, image_yscale = 1;
  int sprite_index = -1, mask_index = -1;
  double xstart = 0, ystart = 0, xprevious = 0, yprevious = 0;
  double direction = 0, speed = 0, depth = 0;
  bool visible = true;
  // At equal depth, drawn after the instances without it (the particle layers).
  bool drawLate = false;
  double image_index = 0, image_speed = 1, image_angle = 0;
  double image_alpha = 1;
  int image_blend = 0xFFFFFF;
  std::array<int, 12> alarm{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  Handle handle() const { return handle_; }
  const KindInfo& kind() const { return *kind_; }
  const std::string& object_name() const;
  bool alive() const { return alive_; }
  uint64_t serial() const { return serial_; }  // creation order
  bool InstanceOf(const std::string& kindName) const;
  // The one kind test: whether this instance's kind is T's kind or in its family, by the registry's
  // ancestry (not by the C++ class: a root kind that shares a C++ base is not in that base's family).
  template <class T>
  bool Is() const {
    if constexpr (std::is_same_v<T, Instance>) {
      return true;
    } else {
      assert(kind_ && "an instance made outside a world has no kind");
      const KindInfo* family = kind_->registry->find<T>();
      return family && kind_->isA(*family);
    }
  }

 private:
  friend class World;
  Handle handle_;
  const KindInfo* kind_ = nullptr;
  uint64_t serial_ = 0;
  bool alive_ = true;
};

// inst as a T when its kind is T's or in T's family (Instance::Is), else nullptr.
template <class T, class I>
T* KindCast(I* inst) {
  return inst && inst->template Is<T>() ? static_cast<T*>(inst) : nullptr;
}
