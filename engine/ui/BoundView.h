#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeInfo.h"

namespace engine {

class ObservableAsset;
class ObservableComponent;

// Base of the views that follow one published member of a model: a component of the
// scene (`source`) or a resource (`sourceAsset`). The view shows the member's current
// value when it starts (when the model has a property or field of that name) and every
// value published under that name afterwards. It listens from Awake to OnDestroy, so a
// view may switch its own object off and on.
class BoundView : public Component {
 public:
  Handle<Component> source;
  ObservableAsset* sourceAsset = nullptr;
  std::string member;

  // Points the view at a model from code.
  void Bind(Component* model, const std::string& memberName);
  void Bind(ObservableAsset* model, const std::string& memberName);
  // Shows the member's current value now.
  void Refresh();
  Object* model() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool wantsFrameCalls() const override { return false; }
  // Shows a new value of the member.
  virtual void Apply(const Value& value) = 0;
  // Checks the view's own settings; logs and returns false when they are unusable.
  virtual bool Validate() { return true; }

 private:
  void Subscribe();
  void Unsubscribe();
  void OnPropertyChanged(const std::string& name, const Value& value);
  Transient<Handle<ObservableComponent>> m_listeningTo;
  Transient<ObservableAsset*> m_listeningToAsset;
  bool m_valid = true;
};

}  // namespace engine
