/*
 * Links the level's GameManager and the gates to what the player sees over the level. Awake starts
 * forwarding the manager's property changes and Start subscribes to its events; from then on state
 * changes open and close the game-over panel, time grants spawn popups and gates raise a banner.
 * Update turns keys into pause, resume, retry or quit, with the game-over panel taking priority.
 * The tweens and timers can outlast the objects they touch, so their callbacks hold handles and
 * test them first.
 */
#include "game/ui/InGameUI.h"

#include <algorithm>

#include "engine/async/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFormat.h"
#include "game/core/ReducedMotion.h"
#include "game/core/Checkpoint.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/core/NewLevelConfig.h"
#include "game/core/SceneNames.h"
#include "game/util/Colors.h"

namespace game {

using namespace engine;

namespace {

// The popup's timings overlap: kHold counts from the start of the fade-in, so a popup is fully
// visible from 0.1 s to 0.2 s and gone at about 0.7 s.
constexpr float kFadeIn = 0.1f;
constexpr float kPunchTime = 0.15f;
constexpr float kHold = 0.2f;
constexpr float kFadeOut = 0.5f;
constexpr float kPanelFade = 0.25f;
constexpr float kFlashAlpha = 0.55f;
constexpr float kFlashFade = 0.6f;
constexpr float kBannerHold = 2.2f;

// Hiding is immediate. Showing fades in if the panel has a CanvasGroup and otherwise just appears;
// showing a visible panel again restarts its fade from 0.
void ShowPanel(GameObject* panel, bool show) {
  if (!panel) return;
  if (!show) {
    panel->SetActive(false);
    return;
  }
  panel->SetActive(true);
  // Panels fade in on real time: the pause panel appears while the clock is stopped.
  if (auto* group = panel->GetComponent<CanvasGroup>()) {
    Handle<CanvasGroup> g = group;
    group->alpha = 0.f;
    Tween::ValueTo(0.f, 1.f, kPanelFade, [g](float a) {
      if (g) g->alpha = a;
    }, group).SetUnscaled();
  }
}
}  // namespace

GameManager* InGameUI::Manager() const {
  // Looks the manager up again whenever the handle is empty, so the getters work before Start has
  // run. The cast lets those const getters keep the result; callers must still expect null.
  if (!manager) const_cast<InGameUI*>(this)->manager = GameManager::Instance();
  return manager.get();
}

float InGameUI::timeLeft() const { return Manager() ? Manager()->timeLeft() : 0.f; }
std::string InGameUI::state() const { return EnumName(Manager() ? Manager()->state() : GameState::Initializing); }
bool InGameUI::inPlayMode() const { return Manager() && Manager()->inPlayMode(); }
bool InGameUI::canRestart() const { return Manager() && Manager()->canRestart(); }
bool InGameUI::paused() const { return Manager() && Manager()->paused; }

std::string InGameUI::levelTitle() const {
  NewLevelConfig* level = GameManager::currentLevelConfig();
  if (!level) return "";
  try {
    // The title counts from 1: the entry at index 2 is "Level 3". A level that is not in the list,
    // or a database that throws, falls through to the level's own name.
    const auto& levels = Database::instance()->LevelConfigs;
    auto it = std::find(levels.begin(), levels.end(), level);
    if (it != levels.end()) return Localization::Fill("Level {0}", std::to_string(it - levels.begin() + 1));
  } catch (const std::exception&) {
  }
  return level->levelName();
}

void InGameUI::Awake() {
  // Pass the manager's changes on from the start, so the views see the first countdown.
  if (GameManager* m = GameManager::Instance()) {
    manager = m;
    m->PropertyChanged.Add(this, &InGameUI::Publish);
    // Keeps Start from adding Publish a second time and tells OnDestroy that there is something to
    // remove.
    m_forwarding = true;
  }
  ShowPanel(pausePanel.get(), false);
  ShowPanel(gameOverPanel.get(), false);
}

Text* InGameUI::Caption(GameObject* popup) {
  Transform* t = popup ? popup->transform()->Find("Caption") : nullptr;
  return t ? t->GetComponent<Text>() : nullptr;
}

void InGameUI::Start() {
  if (m_ExtraTimeText) {
    // The template is made transparent, not inactive, because its copies inherit this state: they
    // start active at alpha 0, ready to fade in.
    m_ExtraTimeText->color = SceneQuery::Colors::WithAlpha(m_ExtraTimeText->color, 0.f);
    if (Text* caption = Caption(m_ExtraTimeText->gameObject())) caption->color.a = 0.f;
  }
  manager = GameManager::Instance();
  // With no manager the events stay unattached and m_listening stays false, so OnDestroy has
  // nothing to undo.
  if (!manager) {
    Log::Error("InGameUI: não há GameManager nesta cena", this);
    return;
  }
  if (!m_forwarding) {
    manager->PropertyChanged.Add(this, &InGameUI::Publish);
    m_forwarding = true;
  }
  Attach();
  // The title is worked out here and not forwarded from the manager, so views need this first
  // value; later ones come with OnLevelChange.
  Publish("levelTitle", levelTitle());
}

// Needs a manager, which Start has checked. A handler added here needs its matching Remove in
// OnDestroy.
void InGameUI::Attach() {
  manager->OnGetExtraTime.Add(this, &InGameUI::GameManager_OnGetExtraTime);
  manager->OnGameStateChange.Add(this, &InGameUI::GameManager_OnGameStateChange);
  manager->OnLevelChange.Add(this, &InGameUI::GameManager_OnLevelChange);
  Checkpoint::OnPlayerEnter.Add(this, &InGameUI::Checkpoint_OnPlayerEnter);
  m_listening = true;
}

void InGameUI::OnDestroy() {
  // A static event: removed even when the manager went first (a whole run ending).
  if (m_listening) Checkpoint::OnPlayerEnter.Remove(this, &InGameUI::Checkpoint_OnPlayerEnter);
  // Reads the handle directly: Manager() could look up a different manager, one this object did
  // not subscribe to.
  GameManager* m = manager.get();
  if (!m) return;
  if (m_forwarding) m->PropertyChanged.Remove(this, &InGameUI::Publish);
  if (m_listening) {
    m->OnGetExtraTime.Remove(this, &InGameUI::GameManager_OnGetExtraTime);
    m->OnGameStateChange.Remove(this, &InGameUI::GameManager_OnGameStateChange);
    m->OnLevelChange.Remove(this, &InGameUI::GameManager_OnLevelChange);
  }
}

void InGameUI::Update() {
  // While this panel shows, the branch returns in every case, so the pause keys below cannot open
  // the pause panel under it.
  if (gameOverPanel && gameOverPanel->activeInHierarchy()) {
    EventSystem* events = EventSystem::current();
    // Return presses the focused choice through the event system; without one it retries.
    const bool submit = (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) &&
                        !(events && events->currentSelectedGameObject());
    // Back is tested first, so it wins if retry is pressed in the same frame.
    if (BackKey::pressed()) {
      BackKey::Take();
      QuitToMainMenu();
    } else if ((submit || KeyBindings::Down(KeyAction::Retry)) && canRestart()) {
      Retry();
    }
    return;
  }
  // An open dialog (the quit question) answers the back key before the pause does. The
  // player's own pause key, when it is not the back key, works beside it.
  const KeyCode pauseKey = KeyBindings::Get(KeyAction::Pause);
  // Escape already arrives through BackKey, so it is left out here.
  const bool ownPauseKey = pauseKey != KeyCode::Escape && Input::GetKeyDown(pauseKey);
  if (!BackKey::pressed() && !ownPauseKey) return;
  if (BackKey::pressed()) BackKey::Take();
  if (paused())
    Resume();
  else
    Pause();
}

void InGameUI::QuitToMainMenu() {
  // The time scale is global and a pause may have stopped it; without this the menu would load
  // with time still stopped.
  Time::setTimeScale(1.f);
  SceneManager::LoadScene(SceneNames::kMenu);
}

void InGameUI::GameManager_OnGetExtraTime(float amount) {
  if (!m_ExtraTimeText) return;
  Text* source = m_ExtraTimeText.get();
  // Working on a copy lets several grants overlap, each with its own fade.
  GameObject* copyObject = Instantiate(source->gameObject(), source->transform()->parent(), false);
  copyObject->transform()->SetAsLastSibling();
  Handle<Text> text = copyObject->GetComponent<Text>();
  text->text = Localization::Number(amount, "00");
  // The alpha is kept from the copy, still 0 at this point, so a negative grant fades in like a
  // bonus.
  if (amount < 0.f) text->color = SceneQuery::Colors::WithAlpha(lostTimeColor, text->color.a);
  // The number stays bare; the caption under it says what it counts, and fades with it.
  Handle<Text> caption = Caption(copyObject);
  if (caption) {
    caption->text = amount < 0.f ? "seconds lost" : "bonus seconds";
    if (amount < 0.f) caption->color = lostTimeColor;
    caption->color.a = text->color.a;
  }

  auto get = [text] { return text ? text->color : Color(0.f); };
  // The caption follows the number's alpha alone and keeps its own colour.
  auto set = [text, caption](const Color& c) {
    if (text) text->color = c;
    if (caption) caption->color.a = c.a;
  };
  Tween::FadeTo(text.get(), get, set, 1.f, kFadeIn);
  Transform* t = copyObject->transform();
  // Reduced motion drops the punch but keeps the fades, so the number still shows.
  if (!ReducedMotion::enabled()) Tween::PunchScale(t, t->localScale() * 0.8f, kPunchTime, 1, 1.f);
  WaitFor(kHold).Then([text, get, set] {
    if (!text) return;
    // Destroying the copy once it has faded keeps old popups from piling up under the template's
    // parent.
    Tween::FadeTo(text.get(), get, set, 0.f, kFadeOut).OnComplete([text] {
      if (text) Destroy(text->gameObject());
    });
  });
}

void InGameUI::Pause() {
  GameManager* m = Manager();
  // Ignored outside play mode and when already paused, so a repeated call does not toggle the
  // manager again.
  if (!m || !m->inPlayMode() || m->paused) return;
  m->paused = true;
  m->TogglePause(false);
  // Published after the change, so a view that reads paused back on this notice finds the new
  // value.
  Publish("paused", true);
  ShowPanel(pausePanel.get(), true);
  if (EventSystem* events = EventSystem::current(); events && pauseFocus) events->SetSelectedGameObject(pauseFocus->gameObject());
}

void InGameUI::Resume() {
  GameManager* m = Manager();
  // Does nothing unless paused, which lets Retry call it without checking.
  if (!m || !m->paused) return;
  m->paused = false;
  m->TogglePause(true);
  Publish("paused", false);
  ShowPanel(pausePanel.get(), false);
}

void InGameUI::Retry() {
  GameManager* m = Manager();
  if (!m) return;
  // The pause is lifted first so the new run does not start with the clock stopped and the panel
  // up.
  Resume();
  m->Retry();
}

void InGameUI::ShowGameOver() {
  GameManager* m = Manager();
  // The reason is read from the clock: 0 or less means time ran out, while 12.5 s left means the
  // ball fell. It is set before the early return, so a second call still refreshes the text.
  if (gameOverReason && m) gameOverReason->text = m->timeLeft() <= 0.f ? "The clock ran out." : "The ball fell.";
  // The scene's command and the state change can both call this for one ending; stopping here
  // keeps the flash and the focus from happening twice.
  if (!gameOverPanel || gameOverPanel->activeSelf()) return;
  ShowPanel(gameOverPanel.get(), true);
  if (fallFlash && m && m->timeLeft() > 0.f) {
    Handle<Image> flash = fallFlash;
    Tween::ValueTo(kFlashAlpha, 0.f, kFlashFade, [flash](float a) {
      if (flash) flash->color.a = a;
    }, flash.get()).SetEase(Ease::OutQuad).SetUnscaled();
  }
  // Focus a choice so keys and pads can answer at once.
  Button* focus = gameOverRetry && canRestart() ? gameOverRetry.get() : gameOverQuit.get();
  // Quit takes the focus when there is no retry button or a restart is not allowed.
  if (EventSystem* events = EventSystem::current(); events && focus) events->SetSelectedGameObject(focus->gameObject());
}

void InGameUI::GameManager_OnGameStateChange(GameState state) {
  if (state == GameState::Gameover) ShowGameOver();
  // Leaving Gameover hides the panel, so Retry does not have to.
  if (state != GameState::Gameover) ShowPanel(gameOverPanel.get(), false);
  // A run that ends while paused would otherwise keep its clock stopped and the pause panel up.
  if (state != GameState::Running && state != GameState::InCheckpoint && paused()) Resume();
}

void InGameUI::GameManager_OnLevelChange(Checkpoint*) { Publish("levelTitle", levelTitle()); }

void InGameUI::Checkpoint_OnPlayerEnter(Checkpoint* checkpoint) {
  if (!gateBanner || !checkpoint || !Manager()) return;
  NewLevelConfig* level = checkpoint->levelConfig;
  const float clock = Manager()->timeLeft();
  // A gate with no next checkpoint closes the last level and changes both lines of the banner.
  const bool last = !checkpoint->nextCheckpoint;
  if (gateBannerTitle) gateBannerTitle->text = last ? "All levels cleared!" : Localization::Fill("{0} cleared", levelTitle());
  if (gateBannerDetail) {
    // The level's own time: the clock it started with, less the clock at its gate.
    const float spent = level ? level->bonusTime() - clock : 0.f;
    // With a bonusTime of 30 and 12.5 s on the clock, this reads "12.5 s carried on", then "took
    // 17.5 s". With 34 s on the clock, spent is -4, so the second part becomes "gained 4.0 s".
    std::string detail = Localization::Fill(last ? "{0} s left" : "{0} s carried on", Localization::Number(clock, "0.0"));
    if (level) detail += " \u00b7 " + (spent >= 0.f ? Localization::Fill("took {0} s", Localization::Number(spent, "0.0"))
                                                : Localization::Fill("gained {0} s", Localization::Number(-spent, "0.0")));
    gateBannerDetail->text = detail;
  }
  ShowPanel(gateBanner.get(), true);
  // A timer hides the banner only if its number is still the latest. When a second gate comes 1 s
  // after the first, the first timer at 2.2 s does nothing and the banner stays until 3.2 s.
  const int show = ++m_bannerShows;
  Handle<InGameUI> self(this);
  WaitFor(kBannerHold).Then([self, show] {
    if (self && self->m_bannerShows == show) ShowPanel(self->gateBanner.get(), false);
  });
}

// Reflection of this file's types; the folder's list calls it.
void RegisterInGameUITypes() {
  // The property names match the names passed to Publish, such as "paused" and "levelTitle", so a
  // view can read a value and hear its changes under one name; rename both together.
  Register<InGameUI>("InGameUI", "BaseBehaviour")
                 .Field("m_ExtraTimeText", &InGameUI::m_ExtraTimeText, {.label = "Texto de tempo extra"})
                 .Field("pausePanel", &InGameUI::pausePanel, {.label = "Painel de pausa"})
                 .Field("gameOverPanel", &InGameUI::gameOverPanel, {.label = "Painel de fim de jogo"})
                 .Field("gameOverReason", &InGameUI::gameOverReason, {.label = "Motivo do fim de jogo"})
                 .Field("gameOverRetry", &InGameUI::gameOverRetry, {.label = "Botão de tentar de novo"})
                 .Field("gameOverQuit", &InGameUI::gameOverQuit, {.label = "Botão de sair"})
                 .Field("pauseFocus", &InGameUI::pauseFocus)
                 .Field("fallFlash", &InGameUI::fallFlash, {.label = "Clarão da queda"})
                 .Field("gateBanner", &InGameUI::gateBanner, {.label = "Faixa do portão"})
                 .Field("gateBannerTitle", &InGameUI::gateBannerTitle, {.label = "Título da faixa"})
                 .Field("gateBannerDetail", &InGameUI::gateBannerDetail, {.label = "Detalhe da faixa"})
                 .Field("lostTimeColor", &InGameUI::lostTimeColor, {.label = "Cor do tempo perdido"})
                 .Property("timeLeft", &InGameUI::timeLeft)
                 .Property("state", &InGameUI::state)
                 .Property("inPlayMode", &InGameUI::inPlayMode)
                 .Property("canRestart", &InGameUI::canRestart)
                 .Property("paused", &InGameUI::paused)
                 .Property("levelTitle", &InGameUI::levelTitle)
                 .Command("QuitToMainMenu", &InGameUI::QuitToMainMenu)
                 .Command("GameManager_OnGetExtraTime", &InGameUI::GameManager_OnGetExtraTime)
                 .Command("Pause", &InGameUI::Pause)
                 .Command("Resume", &InGameUI::Resume)
                 .Command("Retry", &InGameUI::Retry)
                 .Command("ShowGameOver", &InGameUI::ShowGameOver);
}

}  // namespace game
