#include "ui/SensorList.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

// Item views draw no grid of their own: a line under and right of every cell.
class TGridDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(0xD8, 0xD8, 0xD8));
        const QRect r = option.rect;
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 3);
    }
};

QTreeWidget* View(void* list)
{
    return static_cast<QTreeWidget*>(list);
}

void Clear(void* list)
{
    View(list)->clear();
}

void AddRow(void* list, const char16_t* name, const char16_t* services, const char16_t* state,
            const char16_t* index, const char16_t* channel, const char16_t* address)
{
    auto text = [](const char16_t* s) { return s ? QString::fromUtf16(s) : QString(); };
    auto* item = new QTreeWidgetItem(View(list), {text(name), text(services), text(state), text(index),
                                                  text(channel), text(address)});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
}

int32_t RowCount(void* list)
{
    return View(list)->topLevelItemCount();
}

int32_t RowChecked(void* list, int32_t row)
{
    const QTreeWidgetItem* item = View(list)->topLevelItem(row);  // null outside the list
    return item && item->checkState(0) == Qt::Checked ? 1 : 0;
}

int32_t SelectedRow(void* list)
{
    const QList<QTreeWidgetItem*> selected = View(list)->selectedItems();
    return selected.isEmpty() ? -1 : View(list)->indexOfTopLevelItem(selected.first());
}

const VelkoraSensorListOps Ops{Clear, AddRow, RowCount, RowChecked, SelectedRow};

} // namespace

QTreeWidget* CreateSensorListView(QWidget* parent)
{
    auto* view = new QTreeWidget(parent);
    view->setObjectName("lstBT");
    view->setAccessibleName("Sensors");
    view->setHeaderLabels({"Name", "Services", "State", "Idx", "Channel", "Address"});
    const int widths[] = {160, 80, 80, 30, 55, 120};
    for (int c = 0; c < 6; ++c)
        view->setColumnWidth(c, widths[c]);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setItemDelegate(new TGridDelegate(view));
    return view;
}

VelkoraSensorList SensorListOf(QTreeWidget* view)
{
    return VelkoraSensorList{view, &Ops};
}
