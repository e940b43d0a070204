// The select-all key of the name and result fields.
#pragma once

#include <Qt>

namespace quellmar::ui {

// Ctrl+A and nothing else: Ctrl+Shift+A, Ctrl+Alt+A and a plain A do not count.
constexpr bool IsSelectAllKey(int key, Qt::KeyboardModifiers modifiers) {
  return key == Qt::Key_A && modifiers == Qt::ControlModifier;
}

}  // namespace quellmar::ui
