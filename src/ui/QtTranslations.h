// Qt's own texts (file dialogs, context menus of text fields, standard buttons) in German.
#pragma once

class QCoreApplication;

// Loads Qt's German translations from the system's Qt translation folder; false when they are
// not installed (the texts then stay English).
bool InstallGermanQtTranslations(QCoreApplication& app);
