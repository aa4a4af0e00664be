#include <QApplication>
#include <QCommandLineParser>
#include <QFont>

#include "app/install.h"
#include "frame/app_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quorvix");
  QApplication::setApplicationVersion(QUORVIX_VERSION);
  // One look on every machine: the Windows font names map to the Liberation families.
  QFont::insertSubstitution("Times", "Liberation Serif");
  QFont::insertSubstitution("Arial", "Liberation Sans");
  QFont::insertSubstitution("Arial Narrow", "Liberation Sans Narrow");

  QCommandLineParser parser;
  parser.setApplicationDescription("Geochemical diagrams from tables of analyses");
  parser.addHelpOption();
  parser.addVersionOption();
  QCommandLineOption rootOption(
      "root", "Installation folder (default: $QUORVIX_ROOT or the data folder).", "DIR");
  parser.addOption(rootOption);
  parser.process(app);

  std::optional<std::filesystem::path> root;
  if (parser.isSet(rootOption)) root = parser.value(rootOption).toStdString();
  qvx::AppFrame frame(qvx::ResolveRoot(root));
  QObject::connect(&frame, &qvx::AppFrame::quitRequested, &app, &QApplication::quit);
  frame.Start();
  return QApplication::exec();
}
