/*
 * Builds the connection dialog's sensor table as a flat QTreeWidget and copies sensor rows into it
 * and back out. CreateSensorListView fixes six columns, single whole-row selection and no editing,
 * and installs a delegate that draws grid lines. ShowSensorRows replaces every item from a
 * TSensorRows. SensorRowsOf rebuilds a TSensorRows from the items, with each column-0 tick and the
 * selected row's index. Both directions use the same column order (name, services, state, index,
 * channel, address), so a round trip keeps each field in its place.
 */
#include "ui/SensorList.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

// Item views draw no grid of their own: a line under and right of every cell.
class TGridDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base paint runs first so the lines land on top of the cell's background and selection;
    // save and restore keep the grey pen from reaching later painting.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(0xD8, 0xD8, 0xD8));
        const QRect r = option.rect;
        // Only the bottom and right edges are drawn: the cell above or to the left supplies the
        // other two, so each inner border is drawn once.
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter->restore();
    }
    // Three extra pixels of height per row; with uniform row heights set below, every row takes
    // this same height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 3);
    }
};

} // namespace

QTreeWidget* CreateSensorListView(QWidget* parent)
{
    auto* view = new QTreeWidget(parent);
    view->setObjectName("lstBT");
    view->setAccessibleName(QCoreApplication::translate("SensorList", "Sensors"));
    view->setHeaderLabels({QCoreApplication::translate("SensorList", "Name"),
                           QCoreApplication::translate("SensorList", "Services"),
                           QCoreApplication::translate("SensorList", "State"),
                           QCoreApplication::translate("SensorList", "Idx"),
                           QCoreApplication::translate("SensorList", "Channel"),
                           QCoreApplication::translate("SensorList", "Address")});
    // Pixel widths in header order; the loop's count of 6 must match both this array and the six
    // header labels.
    const int widths[] = {160, 80, 80, 30, 55, 120};
    for (int c = 0; c < 6; ++c)
        view->setColumnWidth(c, widths[c]);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    // Rows are only ever top-level items, so the tree's expand decorations are switched off.
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Parented to the view, so the delegate is deleted with it.
    view->setItemDelegate(new TGridDelegate(view));
    return view;
}

void ShowSensorRows(QTreeWidget* view, const TSensorRows& rows)
{
    // Clearing first makes each call a replacement of the list, not an append.
    view->clear();
    for (const TSensorRow& row : rows.Rows) {
        auto text = [](const std::u16string& s) { return QString::fromStdU16String(s); };
        // Passing the view as parent appends the item as a top-level row, keeping the order of
        // rows.Rows.
        auto* item = new QTreeWidgetItem(view, {text(row.Name), text(row.Services), text(row.State), text(row.Index),
                                                text(row.Channel), text(row.Address)});
        // The checkable flag is added to the default flags; the tick lives only in column 0, which
        // SensorRowsOf reads back.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.Checked ? Qt::Checked : Qt::Unchecked);
    }
}

TSensorRows SensorRowsOf(const QTreeWidget* view)
{
    TSensorRows rows;
    for (int k = 0; k < view->topLevelItemCount(); ++k) {
        const QTreeWidgetItem* item = view->topLevelItem(k);
        auto text = [item](int column) { return item->text(column).toStdU16String(); };
        // The brace order must follow TSensorRow's fields: the six texts in column order, then the
        // tick.
        rows.Rows.push_back({text(0), text(1), text(2), text(3), text(4), text(5), item->checkState(0) == Qt::Checked});
    }
    const QList<QTreeWidgetItem*> selected = view->selectedItems();
    // With single selection there is at most one selected item; -1 stands for none.
    rows.Selected = selected.isEmpty() ? -1 : view->indexOfTopLevelItem(selected.first());
    return rows;
}
