/*
 * Keeps each menu item's caption, shortcut and its checked, enabled and visible state in the item,
 * and mirrors them onto a QAction once Build has made one; before that the setters only store.
 * TMainMenu::Build turns each top item into a menu of the bar and builds its children recursively,
 * items with children becoming submenus. Shortcuts are looked up by walking the item tree, not
 * through Qt.
 */
#include "platform/Menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "platform/Forms.h"
#include "platform/TextCodec.h"

TMenuItem::TMenuItem(const AnsiString& caption, TShortCut shortCut) : caption_(caption), shortCut_(shortCut) {}

TMenuItem::~TMenuItem() = default;

void TMenuItem::SetCaption(const AnsiString& caption)
{
    caption_ = caption;
    SyncAction();
}

void TMenuItem::SetChecked(bool on)
{
    checked_ = on;
    SyncAction();
}

void TMenuItem::SetEnabled(bool on)
{
    enabled_ = on;
    SyncAction();
}

void TMenuItem::SetVisible(bool on)
{
    visible_ = on;
    SyncAction();
}

TMenuItem* TMenuItem::Add(std::unique_ptr<TMenuItem> item)
{
    items_.push_back(std::move(item));
    return items_.back().get();
}

void TMenuItem::Click()
{
    if (OnClick)
        Application->Guard([&] { OnClick(this); });
}

void TMenuItem::SyncAction()
{
    if (!action_)
        return;
    QString text = BytesToQString(caption_.view());
    // Qt menus show text after a tab as the right-aligned shortcut.
    if (shortCut_)
        text += '\t' + QKeySequence(shortCut_).toString(QKeySequence::NativeText);
    action_->setText(text);
    // Only a checked item shows the mark; the program, not the click, decides it.
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    action_->setEnabled(enabled_);
    action_->setVisible(visible_);
}

void TMenuItem::Build(QMenu* menu)
{
    if (IsSeparator()) {
        action_ = menu->addSeparator();
        return;
    }
    if (!items_.empty()) {
        subMenu_ = menu->addMenu(BytesToQString(caption_.view()));
        action_ = subMenu_->menuAction();
        for (auto& item : items_)
            item->Build(subMenu_);
    } else {
        action_ = menu->addAction(QString());
        QObject::connect(action_, &QAction::triggered, [this] {
            // Syncing first puts back the mark that Qt toggles when a checkable action is
            // triggered, before the handler runs.
            SyncAction();
            Click();
        });
    }
    SyncAction();
}

TMenuItem* TMenuItem::FindShortCut(TShortCut key)
{
    // A disabled item hides its whole subtree; only items without children match, and the first in
    // depth-first order wins.
    if (!enabled_)
        return nullptr;
    if (shortCut_ == key && items_.empty())
        return this;
    for (auto& item : items_)
        if (TMenuItem* found = item->FindShortCut(key))
            return found;
    return nullptr;
}

TMenuItem* TMainMenu::Add(std::unique_ptr<TMenuItem> item)
{
    items_.push_back(std::move(item));
    return items_.back().get();
}

TMenuItem* TMainMenu::FindShortCut(TShortCut key)
{
    for (auto& item : items_)
        if (TMenuItem* found = item->FindShortCut(key))
            return found;
    return nullptr;
}

void TMainMenu::Build(QMenuBar* bar)
{
    // Top items get a menu each but are not passed to TMenuItem::Build, so only their children get
    // actions that follow later Set calls.
    for (auto& item : items_) {
        QMenu* menu = bar->addMenu(BytesToQString(item->Caption().view()));
        for (auto& sub : item->Items())
            sub->Build(menu);
    }
}
