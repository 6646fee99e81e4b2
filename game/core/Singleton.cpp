/*
 * Holds the log lines of Singleton<T>::Instance() outside the template, so they do not depend on
 * T. The quitting warning comes with each refused call, while the found and created lines appear
 * when an instance is first cached.
 */
#include "game/core/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

namespace {
}

void SingletonBase::WarnQuitting(const std::string& typeName) {
  engine::Log::Warning("[Singleton] Instance '" + typeName + "' already destroyed on application quit. Won't create again - returning null.");
}

// Only reports: Instance() still keeps and returns the first one found.
void SingletonBase::ReportSeveral() {
  engine::Log::Error("[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene might fix it.");
}

// `made` must not be null, since its name is read.
void SingletonBase::ReportCreated(const std::string& typeName, const engine::GameObject* made) {
  engine::Log::Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" + made->name +
                        "' was created to survive scene loads.",
                    made);
}

void SingletonBase::ReportFound(const engine::GameObject* found) {
  engine::Log::Info("[Singleton] Using instance already created: " + found->name, found);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterSingletonTypes() {
  engine::Register<SingletonBase>("Singleton", "Component");
}

}  // namespace game
