#pragma once
// TSelectFromList: a small modal dialog that shows a list of texts and hands
// back the one the user picks. It knows nothing of what the texts mean.
//
// Use, one fresh dialog per choice:
//   TSelectFromList Dialog(Parent);
//   Dialog.LoadList(Names);
//   if (Dialog.ShowModal() == TSelectFromList::mrOk)
//       Use(Dialog.Selection());
//
// Events (wired in the constructor):
//   ListBox1 selection change (mouse or keys) -> ListBox1Click: Selection = that text
//   ListBox1 double-click                    -> ToolButton1Click
//   ToolButton1 "Accept"                     -> ToolButton1Click: result mrOk
//   ToolButton2 "Cancel"                     -> ToolButton2Click: Selection emptied, mrCancel
//   close box                                -> reject(): mrCancel, Selection left as it is
// No key is bound to Accept or Cancel (Escape and Enter close nothing); a
// click on the empty space below the items changes no selection. Texts are UTF-8.
#include <QDialog>
#include <QListWidget>
#include <QPoint>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class TSelectFromList;
}

// The dialog's list box: rows of a fixed height, and only whole rows in
// view. The list keeps the place the form gives it; the part of its area
// that a whole row does not fill stays empty below the last row, inside the
// list's frame, so that no row shows cut in half.
class TListBox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int RowHeight = 13;
    explicit TListBox(QWidget* Parent = nullptr);

    // The empty band below the whole rows, in pixels.
    int BottomMargin() const { return FBottomMargin; }

protected:
    void resizeEvent(QResizeEvent* Event) override;
    bool viewportEvent(QEvent* Event) override;

private:
    void FitWholeRows();
    int FBottomMargin = 0;
};

class TSelectFromList : public QDialog {
    Q_OBJECT
public:
    // Modal results.
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;
    // Height of one list item in pixels.
    static constexpr int ItemHeight = TListBox::RowHeight;
    // The designed screen position of the dialog.
    static constexpr QPoint DesignedPosition{458, 249};

    explicit TSelectFromList(QWidget* Parent = nullptr);
    ~TSelectFromList() override;

    // Replaces the items by copies of List's texts, in their order; nothing
    // is selected afterwards.
    void LoadList(const std::vector<std::string>& List);

    // Shows the dialog modally; mrOk when accepted, mrCancel when cancelled
    // or closed.
    int ShowModal();

    // The text of the last selected item; empty when none was selected or
    // after Cancel.
    std::string Selection() const { return FSelection; }

    void ListBox1Click();
    void ToolButton1Click();
    void ToolButton2Click();

    // The close box: mrCancel without touching the selection.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    // Clicks on the list's empty space below the items are swallowed, so they
    // neither clear the selection nor accept.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::unique_ptr<Ui::TSelectFromList> ui;
    std::vector<std::string> FItems;
    std::string FSelection;
    bool FSwallowRelease = false;
};
