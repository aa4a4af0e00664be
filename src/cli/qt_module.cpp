// The entry point of the module "quorvix-cli-qt.so".
#include "qt_services.h"

extern "C" __attribute__((visibility("default"))) const qvx::cli::QtServices*
quorvix_cli_qt_services() {
  std::string error;
  return qvx::cli::LinkedQtServices(error);
}
