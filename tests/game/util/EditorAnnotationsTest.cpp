// What an editor shows for the game's own components: labels, hover texts, headings,
// spacing, read-only state, edit callbacks and the properties shown in the inspector.
// Read from the registry the game registers (the test main registers everything), so a
// label changed or a field left unregistered shows up here.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/TypeInfo.h"

using namespace engine;

namespace {

// Fields and properties are found by separate lookups, so a row has to say which one to use.
enum class Kind { Field, Property };

// One expected member. A default is itself an expectation, not a wildcard: a row that leaves out
// tooltip demands an empty tooltip, and one that leaves out readOnly demands an editable member.
// Designated initialisers must follow the order of declaration, so moving a member here can break
// the rows that set it.
struct Want {
  const char* type;
  const char* member;
  Kind kind = Kind::Field;
  std::string label{};
  std::string tooltip{};
  std::string header{};
  bool readOnly = false;
  bool spaced = false;  // some spacing above it
  std::string onChange{};
  bool onChangePassesValue = false;
  bool exposed = false;  // a property shown in the inspector
};

// Texts are compared exactly, accents and letter case included, so a label changed in the
// registering code must be changed here too. For example, Door.m_isOpen must carry SetState with
// its value passed, and no label, tooltip, heading, spacing or read-only mark.
const Want kWants[] = {
    {.type = "AnalogicController", .member = "dragRange", .label = "Range"},
    {.type = "AnalogicController",
     .member = "shadow",
     .label = "Indicador de direção",
     .tooltip = "Quando o jogador controlar o Analogico para movimentar a algum lado, esse objeto será usado como indicador "
                "para mostra-lo sobre qual lado ele está mandando a esfera ir",
     .header = "Direction indicator"},
    {.type = "AnalogicController",
     .member = "shadowRange",
     .label = "Range",
     .tooltip = "O quão longe o indicador deve sair de trás do analogico"},
    {.type = "Ball", .member = "isGrounded", .readOnly = true},
    {.type = "Ball", .member = "moveDirection", .readOnly = true},
    {.type = "Ball", .member = "m_Ready", .readOnly = true, .spaced = true},
    {.type = "BonusTime", .member = "tagGround", .header = "Configs"},
    {.type = "BonusTime", .member = "lastPathDistance", .readOnly = true},
    {.type = "BonusTime", .member = "m_Ready", .readOnly = true},
    {.type = "Door", .member = "m_isOpen", .onChange = "SetState", .onChangePassesValue = true},
    {.type = "GameManager", .member = "skipCountdown", .label = "Pular contagem regressiva", .tooltip = "Só funciona no editor"},
    {.type = "GameManager", .member = "m_timeLeft", .readOnly = true, .spaced = true},
    {.type = "GameManager", .member = "m_State", .readOnly = true},
    {.type = "GameManager", .member = "ball", .readOnly = true, .spaced = true},
    {.type = "GameManager", .member = "currentCheckpoint", .readOnly = true},
    {.type = "MainMenu", .member = "totalTimeLeft", .readOnly = true},
    {.type = "ScenarioNode", .member = "CameraPosition", .label = "Posição da camera", .spaced = true},
    {.type = "ScenarioNode", .member = "OpeningScenarioPath", .label = "Caminho de abertura da fase"},
    {.type = "NewLevelConfig", .member = "firstLevel", .label = "Primeira fase"},
    {.type = "NewLevelConfig", .member = "initialTime", .label = "Tempo inicial"},
    {.type = "perdeponto", .member = "m_Ready", .readOnly = true},
    {.type = "CanvasEvents",
     .member = "hideImageOnEnable",
     .label = "Esconder imagem ao iniciar",
     .tooltip = "Quando o objeto for iniciado, colocar o alpha da imagem como 0f"},
    {.type = "Antigravidade", .member = "UsarDeltaTime", .tooltip = "Aumenta a precisão da velocidade"},
    {.type = "Antigravidade", .member = "DesativarGravidade", .tooltip = "Desliga os calculos de gravidade do Rigidybody"},
    {.type = "Trigger3D", .member = "onActivate", .tooltip = "called when this trigger is activated by a 3d collider"},
    {.type = "Trigger3D", .member = "onDeactivate", .tooltip = "called when this trigger is deactivated by a 3d collider"},
    {.type = "Trigger3D", .member = "onEnter", .tooltip = "called when a 3d collider enters this trigger"},
    {.type = "Trigger3D", .member = "onExit", .tooltip = "called when a 3d collider exists this trigger"},
    // Shown in the inspector; only the checkpoints' gizmo switch may be edited there.
    {.type = "BallController", .member = "canControl", .kind = Kind::Property, .readOnly = true, .exposed = true},
    {.type = "TiltController", .member = "horizontalTilt", .kind = Kind::Property, .readOnly = true, .exposed = true},
    {.type = "TiltController", .member = "verticalTilt", .kind = Kind::Property, .readOnly = true, .exposed = true},
    {.type = "TiltController", .member = "verticalThreshold", .kind = Kind::Property, .readOnly = true, .exposed = true},
    {.type = "TiltController", .member = "tiltSensibility", .kind = Kind::Property, .readOnly = true, .exposed = true},
    {.type = "Checkpoint", .member = "showGizmos", .kind = Kind::Property, .exposed = true},
    {.type = "ConfigUI", .member = "controllerType", .kind = Kind::Property, .readOnly = true, .exposed = true},
    {.type = "ConfigUI", .member = "poder", .kind = Kind::Property, .readOnly = true, .exposed = true},
};

TEST(EditorAnnotations, TheGamesComponentsCarryTheirEditorLabelsAndStates) {
  for (const Want& w : kWants) {
    const std::string name = std::string(w.type) + "." + w.member;
    // Adds the type and member to failures raised below, since the comparisons themselves don't
    // say which row they belong to.
    SCOPED_TRACE(name);
    const TypeInfo* t = TypeRegistry::Find(w.type);
    // An ASSERT would leave the whole test at the first unknown type. Recording the failure and
    // continuing keeps the null pointer out of the lookups below and still reports later rows.
    if (!t) {
      ADD_FAILURE() << w.type << " is not registered";
      continue;
    }
    // Stays null when the lookup finds nothing; otherwise it points into the registry's own entry,
    // so nothing is copied.
    const FieldAnnotations* a = nullptr;
    if (w.kind == Kind::Field) {
      if (const FieldInfo* f = t->FindField(w.member)) a = &f->annotations;
    } else if (const PropertyInfo* p = t->FindProperty(w.member)) {
      a = &p->annotations;
    }
    if (!a) {  // the rest of the table still runs
      ADD_FAILURE() << name << " is not registered as a " << (w.kind == Kind::Field ? "field" : "property");
      continue;
    }
    EXPECT_EQ(a->label, w.label);
    EXPECT_EQ(a->tooltip, w.tooltip);
    EXPECT_EQ(a->header, w.header);
    EXPECT_EQ(a->readOnly, w.readOnly);
    // Only the presence of spacing is compared: a space of 8 and one of 20 both satisfy spaced =
    // true, and 0 satisfies false.
    EXPECT_EQ(a->space > 0, w.spaced);
    EXPECT_EQ(a->onChange, w.onChange);
    EXPECT_EQ(a->onChangePassesValue, w.onChangePassesValue);
    // The table has no columns for these two, so a member with either one set fails whatever its
    // row says. Listing such a member needs a new column in Want.
    EXPECT_FALSE(a->flags);
    EXPECT_FALSE(a->onlyInPlayMode);
    // count comes before at because at throws on a missing key, and the && stops early for a
    // member without the entry. An entry with a value other than "true" counts as not exposed.
    EXPECT_EQ(a->extra.count("exposed") == 1 && a->extra.at("exposed") == "true", w.exposed);
  }
}

}  // namespace
