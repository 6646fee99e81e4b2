/*
 * Holds the current device and the culling flag as process-wide values; a destroyed device clears
 * the pointer only while it is still the current one.
 */
#include "engine/render/GraphicsDevice.h"

namespace engine {

namespace {
GraphicsDevice* g_current = nullptr;
bool g_invert = false;
}  // namespace

GraphicsDevice::~GraphicsDevice() {
  if (g_current == this) g_current = nullptr;
}
GraphicsDevice* GraphicsDevice::current() { return g_current; }
void GraphicsDevice::setCurrent(GraphicsDevice* d) { g_current = d; }
bool GraphicsDevice::invertCulling() { return g_invert; }
void GraphicsDevice::setInvertCulling(bool on) { g_invert = on; }

}  // namespace engine
