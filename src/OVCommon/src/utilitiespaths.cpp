#include "utilities.h"

#include "datafolders.h"

QString Utilities::getAppDataLocation() { return DataFolders::appData(); }
QString Utilities::getOrvaneConfigPath() { return DataFolders::config(); }
QString Utilities::getOrvaneConfigFilePath() { return DataFolders::configFile(); }
QString Utilities::getOrvanePluginsPath() { return DataFolders::plugins(); }
QString Utilities::getBuiltInPluginsPath() { return DataFolders::builtInPlugins(); }
QString Utilities::getOrvaneIconsPath() { return DataFolders::icons(); }
QString Utilities::getOrvaneProfilePath() { return DataFolders::profiles(); }
QString Utilities::getOrvaneAudioPath() { return DataFolders::audio(); }
QString Utilities::getOrvaneImagesPath() { return DataFolders::images(); }
QString Utilities::getOrvaneStoreCachePath() { return DataFolders::storeCache(); }
QString Utilities::getOrvaneUpdatePath() { return DataFolders::update(); }
QString Utilities::getOrvaneNumberkeypadPath() { return DataFolders::numberKeypad(); }
QString Utilities::getOrvaneMotionGraphPath() { return DataFolders::motionGraph(); }
QString Utilities::defaultProfilesRoot() { return DataFolders::defaultProfilesRoot(); }
