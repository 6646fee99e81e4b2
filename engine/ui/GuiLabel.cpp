#include "engine/ui/GuiLabel.h"

namespace engine {

namespace {
std::vector<GuiLabel::Entry>& Queue() {
  static std::vector<GuiLabel::Entry> q;
  return q;
}
}  // namespace

void GuiLabel::Draw(const UiRect& rect, const std::string& text, const GuiStyle& style) {
  if (text.empty()) return;
  // A frame that is never drawn (no renderer) must not pile labels up forever.
  if (Queue().size() > 4096) Queue().erase(Queue().begin());
  Queue().push_back({rect, text, style});
}

const std::vector<GuiLabel::Entry>& GuiLabel::pending() { return Queue(); }
void GuiLabel::Clear() { Queue().clear(); }

}  // namespace engine
