#include "res/strings.h"

namespace res {

std::string_view message(int id)
{
    switch (id) {
    case 10: return "Plannora";
    case 57344: return "Plannora";
    default: return {};
    }
}

} // namespace res
