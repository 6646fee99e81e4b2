/*
 * Registers the commands that wired events can run on objects and components, and passes sound
 * requests on to one process-wide player function. Each registered command is a function taking
 * the target and a JSON value; the PlaySound command ends in SceneCommands::PlaySound, which reads
 * the slot that SetSoundPlayer fills. LoadScene and PlaySound also carry an argument check that
 * SceneEvent::ReadListener runs at load time.
 */
#include "engine/data/SceneCommands.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/data/TypeInfo.h"

namespace engine {

namespace {
// Held inside a function so the slot is constructed on first use, whichever of SetSoundPlayer and
// PlaySound comes first.
SceneCommands::SoundPlayer& Player() {
  static SceneCommands::SoundPlayer p;
  return p;
}

}  // namespace

void SceneCommands::SetSoundPlayer(SoundPlayer player) { Player() = std::move(player); }

void SceneCommands::PlaySound(GameObject& source, const std::string& sound) {
  if (!Player()) {
    Log::Warning("PlaySound(" + sound + "): no audio service is running", &source);
    return;
  }
  Player()(source, sound);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterSceneCommandsTypes() {
  Register<Component>("Component", "").Command("SetEnabled", &Component::setEnabled);
  auto gameObjectType = Register<GameObject>("GameObject", "")
                            .Command("SetActive", &GameObject::SetActive)
          .Command("Destroy", [](GameObject& g, const Value&) { engine::Destroy(&g); }, false)
          .Command(
              "LoadScene",
              [](GameObject&, const Value& v) {
                // The JSON type decides: 2 loads build index 2, while "2" loads the scene named 2.
                if (v.is_number_integer())
                  SceneManager::LoadScene(v.get<int>());
                else if (v.is_string())
                  SceneManager::LoadScene(v.get<std::string>());
                else
                  throw FieldError("expected a scene name or build index, got " + DescribeJson(v));
              },
              true)
          .Command(
              "PlaySound",
              [](GameObject& g, const Value& v) {
                if (!v.is_string()) throw FieldError("expected a sound name, got " + DescribeJson(v));
                SceneCommands::PlaySound(g, v.get<std::string>());
              },
              true);
  // Constants wired to these are checked when the file loads.
  TypeInfo& info = gameObjectType.info();
  // Covers only constants written in the file. An argument handed to Invoke is not seen here, so
  // the command bodies above test the type again.
  info.commands["LoadScene"].checkArgument = [](const Value& v) {
    if (!v.is_string() && !v.is_number_integer()) throw FieldError("expected a scene name or build index, got " + DescribeJson(v));
  };
  info.commands["PlaySound"].checkArgument = [](const Value& v) {
    if (!v.is_string()) throw FieldError("expected a sound name, got " + DescribeJson(v));
  };
}

}  // namespace engine
