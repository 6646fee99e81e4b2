#pragma once
#include <memory>

namespace engine {

// What a graphics backend keeps for a CPU-side asset (buffers, texture names). The asset
// owns it, so it goes away with the asset; copies of the asset start without one.
struct GpuResource {
  virtual ~GpuResource() = default;
};

struct GpuSlot {
  std::unique_ptr<GpuResource> resource;
  unsigned long long version = 0;  // asset version the resource was made from
  GpuSlot() = default;
  GpuSlot(const GpuSlot&) {}
  GpuSlot& operator=(const GpuSlot&) { return *this; }
  GpuSlot(GpuSlot&&) = default;
  GpuSlot& operator=(GpuSlot&&) = default;
};

}  // namespace engine
