#include "services/TxSelectFromList.h"

#include "platform/ScreenPlacement.h"
#include "ui_TSelectFromList.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// Every list item gets the same fixed height, whatever the style would give.
class TFixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        QSize Size = QStyledItemDelegate::sizeHint(Option, Index);
        Size.setHeight(TListBox::RowHeight);
        return Size;
    }
};

} // namespace

// TListBox ---------------------------------------------------------------------

TListBox::TListBox(QWidget* Parent) : QListWidget(Parent) {}

void TListBox::resizeEvent(QResizeEvent* Event) {
    QListWidget::resizeEvent(Event);
    FitWholeRows();
}

bool TListBox::viewportEvent(QEvent* Event) {
    // A scroll bar that comes or goes changes the viewport's height.
    const bool Result = QListWidget::viewportEvent(Event);
    if (Event->type() == QEvent::Resize)
        FitWholeRows();
    return Result;
}

void TListBox::FitWholeRows() {
    // The height the rows may use: the viewport with the present margin
    // given back.
    const int Room = viewport()->height() + FBottomMargin;
    const int Margin = Room > 0 ? Room % RowHeight : 0;
    if (Margin == FBottomMargin)
        return;
    FBottomMargin = Margin;
    setViewportMargins(0, 0, 0, Margin);
}

// TSelectFromList ----------------------------------------------------------------

TSelectFromList::TSelectFromList(QWidget* Parent)
    : QDialog(Parent), ui(std::make_unique<Ui::TSelectFromList>()) {
    ui->setupUi(this);
    // A sizeable window with a close box only: no minimise, maximise or help
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The designed screen position, used as it stands (it also keeps the
    // dialog from being centred over its parent) unless the dialog would hang
    // off the screen there.
    ScreenPlacement::PlaceOnScreen(this, DesignedPosition);
    ui->ListBox1->setItemDelegate(new TFixedHeightDelegate(ui->ListBox1));

    ui->ListBox1->viewport()->installEventFilter(this);
    ui->ListBox1->setFocus();

    connect(ui->ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
    connect(ui->ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ToolButton1Click(); });
    connect(ui->ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    connect(ui->ToolButton2, &QToolButton::clicked, this, [this] { ToolButton2Click(); });
}

TSelectFromList::~TSelectFromList() = default;

void TSelectFromList::LoadList(const std::vector<std::string>& List) {
    FItems = List;
    QListWidget* ListBox = ui->ListBox1;
    ListBox->clear();
    for (const std::string& Text : FItems)
        ListBox->addItem(QString::fromStdString(Text));
    // No current item either: the first arrow key then selects the first
    // item, and gaining the focus does not make one current.
    ListBox->setCurrentIndex(QModelIndex());
}

int TSelectFromList::ShowModal() {
    ui->ListBox1->setFocus();
    ScreenPlacement::PlaceOnScreen(this, DesignedPosition);
    return exec();
}

void TSelectFromList::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Once framed, the dialog is checked again with its real frame.
    QTimer::singleShot(0, this, [this] { ScreenPlacement::KeepOnScreen(this); });
}

void TSelectFromList::ListBox1Click() {
    QListWidget* ListBox = ui->ListBox1;
    // A single-selection list box keeps its item: Ctrl+click or Ctrl+Space on
    // the selected item does not leave the list without a selection.
    if (ListBox->selectedItems().isEmpty() && ListBox->currentItem()) {
        const QSignalBlocker Blocker(ListBox);
        ListBox->currentItem()->setSelected(true);
    }
    const QModelIndexList Selected = ListBox->selectionModel()->selectedIndexes();
    const int Row = Selected.isEmpty() ? -1 : Selected.front().row();
    // The given text itself, byte for byte, not a round trip through QString.
    FSelection = (Row >= 0 && Row < static_cast<int>(FItems.size())) ? FItems[Row] : std::string();
}

void TSelectFromList::ToolButton1Click() {
    done(mrOk);
}

void TSelectFromList::ToolButton2Click() {
    FSelection.clear();
    done(mrCancel);
}

void TSelectFromList::reject() {
    done(mrCancel);
}

void TSelectFromList::keyPressEvent(QKeyEvent* Event) {
    // No key is bound to Accept or Cancel: Escape and Enter close nothing.
    if (Event->key() == Qt::Key_Escape || Event->key() == Qt::Key_Return ||
        Event->key() == Qt::Key_Enter) {
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

bool TSelectFromList::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != ui->ListBox1->viewport())
        return QDialog::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A click below the items changes no selection; a double-click there
        // accepts, as anywhere in the list.
        const QPoint Pos = static_cast<QMouseEvent*>(Event)->position().toPoint();
        FSwallowRelease = !ui->ListBox1->indexAt(Pos).isValid();
        if (FSwallowRelease && Event->type() == QEvent::MouseButtonDblClick)
            ToolButton1Click();
        return FSwallowRelease;
    }
    case QEvent::MouseButtonRelease:
        if (FSwallowRelease) {
            FSwallowRelease = false;
            return true;
        }
        return false;
    default:
        return QDialog::eventFilter(Watched, Event);
    }
}
