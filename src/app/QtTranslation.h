#pragma once

// Qt's own texts (dialog buttons, file and print dialogs, context menus) in Japanese, as the program's.
void LoadQtTranslation();
