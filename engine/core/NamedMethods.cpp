/*
 * Keeps one process-wide pointer without owning it, so the object must outlive its registration.
 */
#include "engine/core/NamedMethods.h"

namespace engine {

namespace {
const NamedMethods* g_methods = nullptr;
}

const NamedMethods* NamedMethods::Current() { return g_methods; }
void NamedMethods::Set(const NamedMethods* methods) { g_methods = methods; }

}  // namespace engine
