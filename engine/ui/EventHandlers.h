/*
 * Declares one single-method abstract class per UI event, stamped out by a macro that is undefined
 * again at the end. ExecuteEvents finds implementers by dynamic_cast on an object's components, so
 * adding the base class is all the registration there is. Handlers take the event record by
 * reference and can change it, for example by calling Use.
 */
#pragma once
// Handler interfaces: a component that derives from one receives that event when its
// object (or, for most events, a child of it) is the target.
#include "engine/ui/EventData.h"

namespace engine {

// The expansion already ends in a semicolon, so the uses below have none. The pure method keeps a
// component abstract until it is implemented.
#define TILTRUN_UI_HANDLER(Name, Method, Data) \
  class Name {                                 \
   public:                                     \
    virtual ~Name() = default;                 \
    virtual void Method(Data& eventData) = 0;  \
  };

TILTRUN_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
TILTRUN_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
TILTRUN_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
TILTRUN_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
TILTRUN_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
TILTRUN_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
TILTRUN_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
TILTRUN_UI_HANDLER(IDragHandler, OnDrag, PointerEventData)
TILTRUN_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
TILTRUN_UI_HANDLER(IDropHandler, OnDrop, PointerEventData)
TILTRUN_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData)
TILTRUN_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData)
TILTRUN_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)
TILTRUN_UI_HANDLER(ISubmitHandler, OnSubmit, BaseEventData)
TILTRUN_UI_HANDLER(ICancelHandler, OnCancel, BaseEventData)
TILTRUN_UI_HANDLER(IMoveHandler, OnMove, AxisEventData)

#undef TILTRUN_UI_HANDLER

}  // namespace engine
