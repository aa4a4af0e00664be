// The entry point of the module "quorvix-cli-qt.so".
#include <QHashSeed>

#include "qt_services.h"

extern "C" __attribute__((visibility("default"))) const qvx::cli::QtServices*
quorvix_cli_qt_services() {
  // Qt's side of the program starts here. Hash tables iterate in the order of a seed that is
  // random per process, and the PDF writer embeds its fonts in that order: a fixed seed makes
  // one diagram's PDF the same bytes in every run.
  QHashSeed::setDeterministicGlobalSeed();
  std::string error;
  return qvx::cli::LinkedQtServices(error);
}
