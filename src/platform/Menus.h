#pragma once
// Main menu and its items: captions with access keys, check marks the program sets, shortcuts.
#include <memory>
#include <vector>

#include "platform/Classes.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// A key with its modifiers, as Qt encodes them (Qt::CTRL | Qt::Key_Z); 0 for none.
using TShortCut = int;

class TMenuItem : public TObject {
public:
    TMenuItem(const AnsiString& caption, TShortCut shortCut = 0);
    ~TMenuItem() override;

    AnsiString Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    TShortCut ShortCut() const { return shortCut_; }
    bool IsSeparator() const { return caption_ == "-"; }

    // Adds a sub-item; the menu keeps it.
    TMenuItem* Add(std::unique_ptr<TMenuItem> item);
    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }
    // Runs the item as a pick by the user would.
    void Click();

    TNotifyEvent OnClick;

    void Build(QMenu* menu);
    QAction* Action() const { return action_; }
    QMenu* SubMenu() const { return subMenu_; }
    TMenuItem* FindShortCut(TShortCut key);

private:
    void SyncAction();

    AnsiString caption_;
    TShortCut shortCut_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    std::vector<std::unique_ptr<TMenuItem>> items_;
    QAction* action_ = nullptr;
    QMenu* subMenu_ = nullptr;
};

class TMainMenu : public TObject {
public:
    TMenuItem* Add(std::unique_ptr<TMenuItem> item);
    // An enabled item whose shortcut is key, shown or hidden; nullptr when none.
    TMenuItem* FindShortCut(TShortCut key);
    void Build(QMenuBar* bar);

private:
    std::vector<std::unique_ptr<TMenuItem>> items_;
};
