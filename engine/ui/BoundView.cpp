/*
 * Connects a view to one named member of a model. Awake validates the settings and subscribes,
 * Start shows the current value through Refresh, and later publications reach Apply through
 * OnPropertyChanged. Bind repeats those steps for a new model. A view that failed Validate neither
 * subscribes nor applies values.
 */
#include "engine/ui/BoundView.h"

#include "engine/core/Log.h"
#include "engine/data/Observable.h"
#include "engine/ui/UiBinding.h"

namespace engine {

namespace {
}

Object* BoundView::model() const {
  // The component wins when both kinds of source are set.
  if (Component* c = source.get()) return c;
  return sourceAsset;
}

void BoundView::Bind(Component* model, const std::string& memberName) {
  // Drops the old model before Subscribe overwrites the record of it.
  Unsubscribe();
  source = model;
  sourceAsset = nullptr;
  member = memberName;
  m_valid = Validate();
  Subscribe();
  // Before Start has run, the first refresh is left to Start.
  if (started()) Refresh();
}

void BoundView::Bind(ObservableAsset* model, const std::string& memberName) {
  Unsubscribe();
  source = nullptr;
  sourceAsset = model;
  member = memberName;
  m_valid = Validate();
  Subscribe();
  if (started()) Refresh();
}

void BoundView::Awake() {
  m_valid = Validate();
  Subscribe();
}

void BoundView::Start() {
  // An invalid view has already logged its own error, so this one is kept for valid settings.
  if (!model() && m_valid) Log::Error(TypeName() + ": field \"source\" is empty; the view shows nothing", this);
  Refresh();
}

void BoundView::OnDestroy() { Unsubscribe(); }

void BoundView::Subscribe() {
  if (!m_valid) return;
  if (auto* oc = dynamic_cast<ObservableComponent*>(source.get())) {
    oc->PropertyChanged.Add(this, &BoundView::OnPropertyChanged);
    *m_listeningTo = oc;
  } else if (source) {
    // Refresh can still read the current value from such a source; only its later changes go
    // unseen.
    Log::Error(TypeName() + ": field \"source\" points at " + source->TypeName() + ", which publishes no changes", this);
  }
  if (sourceAsset) {
    sourceAsset->PropertyChanged.Add(this, &BoundView::OnPropertyChanged);
    *m_listeningToAsset = sourceAsset;
  }
}

void BoundView::Unsubscribe() {
  if (ObservableComponent* oc = m_listeningTo->get()) oc->PropertyChanged.Remove(this, &BoundView::OnPropertyChanged);
  if (ObservableAsset* a = *m_listeningToAsset) a->PropertyChanged.Remove(this, &BoundView::OnPropertyChanged);
  m_listeningTo->reset();
  *m_listeningToAsset = nullptr;
}

void BoundView::Refresh() {
  Object* m = model();
  if (!m || !m_valid || member.empty()) return;
  Value v;
  if (UiBinding::Read(*m, member, v)) Apply(v);
}

void BoundView::OnPropertyChanged(const std::string& name, const Value& value) {
  // The event carries the member's name, so changes to other members are filtered out here.
  if (name == member && m_valid) Apply(value);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterBoundViewTypes() {
  Register<BoundView>("BoundView", "Component")
                 .Field("source", &BoundView::source)
                 .Field("sourceAsset", &BoundView::sourceAsset)
                 .Field("member", &BoundView::member);
}

}  // namespace engine
