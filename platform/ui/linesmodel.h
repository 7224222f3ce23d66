#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace platform {

// The lines of a list box or combo box as a model over one QStringList: a long list goes in as one
// change, and a text is found by a walk over the strings rather than through an item per line.
class LinesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(lines.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= lines.size()) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole) return lines.at(index.row());
        return {};
    }
    // The lookup a combo box makes for a text: exact, in or without letter case.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override {
        const Qt::MatchFlags exact = flags & ~Qt::MatchCaseSensitive;
        if ((role != Qt::DisplayRole && role != Qt::EditRole) || hits != 1 || exact != Qt::MatchFixedString ||
            start.row() != 0)
            return QAbstractListModel::match(start, role, value, hits, flags);
        const QString text = value.toString();
        const Qt::CaseSensitivity cs = flags & Qt::MatchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
        for (qsizetype row = 0; row < lines.size(); ++row)
            if (lines.at(row).compare(text, cs) == 0) return {index(static_cast<int>(row))};
        return {};
    }

    void Reset(const QStringList& list) {
        beginResetModel();
        lines = list;
        endResetModel();
    }
    void InsertAt(int row, const QString& text) {
        beginInsertRows({}, row, row);
        lines.insert(row, text);
        endInsertRows();
    }
    void Append(const QStringList& more) {
        if (more.isEmpty()) return;
        const int first = static_cast<int>(lines.size());
        beginInsertRows({}, first, first + static_cast<int>(more.size()) - 1);
        lines += more;
        endInsertRows();
    }
    void RemoveAt(int row) {
        beginRemoveRows({}, row, row);
        lines.removeAt(row);
        endRemoveRows();
    }
    void Change(int row, const QString& text) {
        lines[row] = text;
        emit dataChanged(index(row), index(row));
    }

    QStringList lines;
};

} // namespace platform
