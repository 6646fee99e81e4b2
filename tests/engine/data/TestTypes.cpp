/*
 * Registers the test types, their fields, properties and commands under the names that files and
 * lookups use. The work is done by initialising the variables below, before main runs, so no test
 * calls anything here. Within this file they are initialised from top to bottom, which puts
 * FastMover ahead of its base.
 */
#include "TestTypes.h"

#include "engine/data/TypeInfo.h"

namespace datatest {

using engine::Register;

namespace {
// The base is given by name because Mover is not registered yet at this point; moving this below
// mover would lose the case the reflection test covers.
auto fast = Register<FastMover>("FastMover", "Mover").Field("boost", &FastMover::boost).Command("Boost", &FastMover::Boost);

// The order of the names is also the order in which error messages list them.
auto modes = engine::RegisterEnum<ControlMode>("ControlMode", {{"Analogic", 0}, {"Tilt", 1}, {"Keyboard", 2}});

// Members the tests use as counters, such as pings and total, are left out, so they cannot be
// reached by name. doubled is registered without a setter.
auto mover = Register<Mover>("Mover", "Component")
                 .Field("speed", &Mover::speed, {.label = "Velocidade", .tooltip = "How fast", .header = "Motion", .space = 8})
                 .Field("count", &Mover::count)
                 .Field("big", &Mover::big)
                 .Field("label", &Mover::label, {.readOnly = true})
                 .Field("flag", &Mover::flag)
                 .Field("offset", &Mover::offset)
                 .Field("target", &Mover::target)
                 .Field("tint", &Mover::tint)
                 .Field("spin", &Mover::spin)
                 .Field("mode", &Mover::mode, {.flags = false, .onChange = "Ping"})
                 .Field("modes", &Mover::modes)
                 .Field("path", &Mover::path)
                 .Field("buddy", &Mover::buddy)
                 .Field("other", &Mover::other)
                 .Field("settings", &Mover::settings)
                 .Field("prefab", &Mover::prefab)
                 .Field("onArrive", &Mover::onArrive)
                 .Property("doubled", &Mover::doubled)
                 .Property("speedProp", &Mover::speedProp, &Mover::setSpeedProp)
                 .Command("Ping", &Mover::Ping)
                 .Command("Add", &Mover::Add)
                 .Command("SetLabel", &Mover::SetLabel);

auto settings = Register<LevelSettings>("LevelSettings", "")
                    .Field("bonusTime", &LevelSettings::bonusTime)
                    .Field("title", &LevelSettings::title)
                    .Field("next", &LevelSettings::next);
}  // namespace

}  // namespace datatest
