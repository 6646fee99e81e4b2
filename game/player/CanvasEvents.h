#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace game {

// One handler for a list of the adapter. Copies of a callback are equal, so the copy a
// caller keeps removes what it added; a (target, method) pair equals any pair made from
// the same target and method, like a member-function handler of engine::Event.
template <class Data>
class UiEventCallback {
 public:
  using List = engine::Event<Data&>;

  template <class F, std::enable_if_t<std::is_invocable_v<F&, Data&> && !std::is_same_v<std::decay_t<F>, UiEventCallback>, int> = 0>
  UiEventCallback(F fn) {  // NOLINT: lambdas convert on purpose
    auto token = std::make_shared<char>();
    m_key.target = token.get();
    // The list keeps the token alive with the function, so no later callback can take its
    // address while this one may still be removed.
    m_fn = [token, fn = std::move(fn)](Data& d) mutable { fn(d); };
  }
  template <class T>
  UiEventCallback(T* target, void (T::*method)(Data&)) {
    static_assert(sizeof(method) <= sizeof(m_key.method));
    m_key.target = target;
    std::memcpy(m_key.method.data(), &method, sizeof(method));
    m_fn = [target, method](Data& d) { (target->*method)(d); };
  }

  void AddTo(List& list) const { list.Add(m_key, m_fn); }
  void RemoveFrom(List& list) const { list.Remove(m_key); }
  bool operator==(const UiEventCallback& other) const { return m_key == other.m_key; }

 private:
  typename List::Key m_key;
  std::function<void(Data&)> m_fn;
};

using PointerCallback = UiEventCallback<engine::PointerEventData>;
using BaseCallback = UiEventCallback<engine::BaseEventData>;
using AxisCallback = UiEventCallback<engine::AxisEventData>;

// Receives every UI event of its element and hands each to a plain list of handlers,
// so code can react to touches on any element without a handler class of its own.
// The element stays a pointer target while drawing nothing: its image goes transparent
// (or an invisible one is added) whenever the adapter is enabled.
class CanvasEvents : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::ICancelHandler,
                     public engine::IDeselectHandler,
                     public engine::IDragHandler,
                     public engine::IDropHandler,
                     public engine::IEndDragHandler,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IMoveHandler,
                     public engine::IPointerClickHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerUpHandler,
                     public engine::IScrollHandler,
                     public engine::ISelectHandler,
                     public engine::ISubmitHandler {
  TILTRUN_COMPONENT(CanvasEvents)
 public:
  bool hideImageOnEnable = true;

  BaseCallback::List Select, Submit, Cancel, Deselect;
  PointerCallback::List InitializePotentialDrag, BeginDrag, Drag, Drop, EndDrag;
  AxisCallback::List Move;
  PointerCallback::List PointerEnter, PointerExit, PointerClick, PointerUp, PointerDown, Scroll;

  void OnBeginDrag(engine::PointerEventData& e) override { BeginDrag.Invoke(e); }
  void OnCancel(engine::BaseEventData& e) override { Cancel.Invoke(e); }
  void OnDeselect(engine::BaseEventData& e) override { Deselect.Invoke(e); }
  void OnDrag(engine::PointerEventData& e) override { Drag.Invoke(e); }
  void OnDrop(engine::PointerEventData& e) override { Drop.Invoke(e); }
  void OnEndDrag(engine::PointerEventData& e) override { EndDrag.Invoke(e); }
  void OnInitializePotentialDrag(engine::PointerEventData& e) override { InitializePotentialDrag.Invoke(e); }
  void OnMove(engine::AxisEventData& e) override { Move.Invoke(e); }
  void OnPointerClick(engine::PointerEventData& e) override { PointerClick.Invoke(e); }
  void OnPointerDown(engine::PointerEventData& e) override { PointerDown.Invoke(e); }
  void OnPointerEnter(engine::PointerEventData& e) override { PointerEnter.Invoke(e); }
  void OnPointerExit(engine::PointerEventData& e) override { PointerExit.Invoke(e); }
  void OnPointerUp(engine::PointerEventData& e) override { PointerUp.Invoke(e); }
  void OnScroll(engine::PointerEventData& e) override { Scroll.Invoke(e); }
  void OnSelect(engine::BaseEventData& e) override { Select.Invoke(e); }
  void OnSubmit(engine::BaseEventData& e) override { Submit.Invoke(e); }

 protected:
  void OnEnable() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
