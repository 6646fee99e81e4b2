#include "engine/ui/ModalWindow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::Modal {

namespace {

// The one overlay canvas of the scene that holds every open window, above the scene's
// own canvases; each window is the last child when shown, so the newest is on top.
Transform* Layer() {
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (!c->destroyedFlag() && c->gameObject()->name == ModalWindow::kLayerName && c->isRootCanvas()) return c->transform();
  GameObject* go = GameObject::Create(ModalWindow::kLayerName);
  go->AddComponent<RectTransform>();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = ModalWindow::kLayerSortingOrder;
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = Vec2(1280.f, 720.f);
  scaler->matchWidthOrHeight = 0.5f;  // an upright phone keeps scale 1, like the menu
  return go->transform();
}

void SetLabel(Button* button, const char* label) {
  if (!button) return;
  if (Text* text = button->GetComponentInChildren<Text>(true)) text->text = label;
}

}  // namespace

std::vector<ModalWindow*>& ModalWindow::Windows() {
  static std::vector<ModalWindow*> windows;
  return windows;
}

int ModalWindow::openCount() { return static_cast<int>(Windows().size()); }

ModalWindow* ModalWindow::topmost() {
  auto& w = Windows();
  for (auto it = w.rbegin(); it != w.rend(); ++it)
    if (!(*it)->m_closing) return *it;
  return nullptr;
}

ModalWindow* ModalWindow::Open() {
  if (!Resources::Exists(kResource)) {
    Log::Error(std::string("Asset ") + kResource + " não foi encontrado");
    return nullptr;
  }
  std::string error;
  GameObject* original = Resources::LoadTemplate(kResource, &error);
  if (!original) {
    Log::Error(error);
    return nullptr;
  }
  if (!original->GetComponent<ModalWindow>()) {
    Log::Error(std::string("Asset ") + kResource + ": the root object has no ModalWindow component");
    return nullptr;
  }
  GameObject* go = Runtime::Get().Instantiate(original, Layer(), false);
  return go ? go->GetComponent<ModalWindow>() : nullptr;
}

ModalWindow* ModalWindow::Show(const Message& myMessage) {
  ModalWindow* window = Open();
  if (!window) return nullptr;
  window->currentMessage = myMessage;
  window->setTitle(myMessage.title);
  window->setMessage(myMessage.message);
  window->PrepareButtons();
  window->transform()->SetAsLastSibling();
  return window;
}

void ModalWindow::setTitle(const std::string& value) {
  if (value == m_title) return;
  m_title = value;
  Publish("title", m_title);
}

void ModalWindow::setMessage(const std::string& value) {
  if (value == m_message) return;
  m_message = value;
  Publish("message", m_message);
}

void ModalWindow::PrepareButtons() {
  const MessageType type = currentMessage ? currentMessage->dialogType : MessageType::Ok;
  if (m_ButtonCancel) m_ButtonCancel->gameObject()->SetActive(type != MessageType::Ok);
  switch (type) {
    case MessageType::YesNo:
      SetLabel(m_ButtonOk.get(), "Yes");
      SetLabel(m_ButtonCancel.get(), "No");
      break;
    case MessageType::Ok: SetLabel(m_ButtonOk.get(), "Ok"); break;
    case MessageType::OkCancel:
      SetLabel(m_ButtonOk.get(), "Ok");
      SetLabel(m_ButtonCancel.get(), "Cancel");
      break;
    case MessageType::Cancel: break;  // the resource's own labels
  }
  // A lone button sits in the middle of the window rather than beside an empty place.
  if (type == MessageType::Ok && m_ButtonOk)
    if (auto* rt = m_ButtonOk->GetComponent<RectTransform>())
      rt->setAnchoredPosition(Vec2(0.f, rt->anchoredPosition().y));
}

void ModalWindow::OnEnable() {
  Windows().push_back(this);
  // The buttons need an event system that runs; the engine's one reads its own input.
  // One that exists but is switched off does not count.
  if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

void ModalWindow::OnDisable() {
  auto& w = Windows();
  w.erase(std::remove(w.begin(), w.end(), this), w.end());
}

void ModalWindow::OnDestroy() { OnDisable(); }

void ModalWindow::Start() {
  if (m_ButtonOk) m_ButtonOk->onClick.Add(this, &ModalWindow::OnOk);
  if (m_ButtonCancel) m_ButtonCancel->onClick.Add(this, &ModalWindow::OnCancel);
  m_subscribed = true;
  // Keys and pads start on the answer that changes nothing (No / Cancel), Ok when alone.
  if (EventSystem* events = EventSystem::current()) {
    m_focusBefore = events->currentSelectedGameObject();
    Button* focus = m_ButtonCancel && m_ButtonCancel->gameObject()->activeSelf() ? m_ButtonCancel.get() : m_ButtonOk.get();
    if (focus) events->SetSelectedGameObject(focus->gameObject());
  }
}

void ModalWindow::Update() {
  // The back key answers the topmost window only, once per press.
  if (!Input::GetKeyDown(KeyCode::Escape) || BackKey::taken() || topmost() != this) return;
  BackKey::Take();
  if (m_ButtonCancel && m_ButtonCancel->gameObject()->activeSelf())
    OnCancel();
  else
    OnOk();
}

void ModalWindow::Close() {
  m_closing = true;
  if (EventSystem* events = EventSystem::current()) {
    GameObject* now = events->currentSelectedGameObject();
    const bool ours = !now || now->transform() == transform() || now->transform()->IsChildOf(transform());
    if (ours) events->SetSelectedGameObject(m_focusBefore && m_focusBefore->activeInHierarchy() ? m_focusBefore.get() : nullptr);
  }
  if (m_subscribed) {
    if (m_ButtonOk) m_ButtonOk->onClick.Remove(this, &ModalWindow::OnOk);
    if (m_ButtonCancel) m_ButtonCancel->onClick.Remove(this, &ModalWindow::OnCancel);
    m_subscribed = false;
  }
  Destroy(gameObject());
}

// A second press before the window is gone (a click and the back key in one frame, a
// double tap) must not run the callback twice.
void ModalWindow::OnOk() {
  if (m_closing) return;
  Close();
  if (currentMessage && currentMessage->onOk) currentMessage->onOk();
}

void ModalWindow::OnCancel() {
  if (m_closing) return;
  Close();
  if (currentMessage && currentMessage->onCancel) currentMessage->onCancel();
}

}  // namespace engine::Modal

namespace engine {

// Reflection of this file's types; the folder's list calls it.
void RegisterModalWindowTypes() {
  using Modal::ModalWindow;
  Register<ModalWindow>("ModalWindow", "ObservableComponent")
                 .Field("m_ButtonOk", &ModalWindow::m_ButtonOk, {.label = "Botão Ok", .tooltip = "O botão que confirma"})
                 .Field("m_ButtonCancel", &ModalWindow::m_ButtonCancel, {.label = "Botão Cancelar", .tooltip = "O botão que cancela; escondido nas mensagens Ok"})
                 .Field("m_title", &ModalWindow::m_title, {.readOnly = true})
                 .Field("m_message", &ModalWindow::m_message, {.readOnly = true})
                 .Property("title", &ModalWindow::title, &ModalWindow::setTitle)
                 .Property("message", &ModalWindow::message, &ModalWindow::setMessage)
                 .Command("OnOk", &ModalWindow::OnOk)
                 .Command("OnCancel", &ModalWindow::OnCancel);
}

}  // namespace engine
