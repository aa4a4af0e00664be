#include "cli.h"

namespace qvx::cli {

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunWith(args, out, err, &LinkedQtServices);
}

}  // namespace qvx::cli
