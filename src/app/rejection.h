// A typed input refused: the field to go back to and the one line saying
// why, for the main window's six boxes and the Site window's fields alike.
#pragma once

#include <string>

namespace app {

template <typename Place>
struct Rejection {
  Place Field;
  std::string Message;  // names the field, what was wrong and what it takes
};

}  // namespace app
