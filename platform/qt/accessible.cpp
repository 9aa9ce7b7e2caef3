#include "platform/qt/accessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/form.h"
#include "platform/qt/native.h"

namespace ui::qt {

namespace {

using Make = std::function<QAccessibleInterface*(QObject*)>;

// How each of the layer's widgets that Qt does not know as the game needs is to be known.
QHash<const QObject*, Make>& Makers() {
    static QHash<const QObject*, Make> makers;
    return makers;
}

QAccessibleInterface* MakeFor(const QString&, QObject* object) {
    const auto found = Makers().constFind(object);
    return found != Makers().constEnd() ? (*found)(object) : nullptr;
}

void KnowAs(QWidget* widget, Make make) {
    static const bool installed = [] {
        QAccessible::installFactory(MakeFor);
        return true;
    }();
    Q_UNUSED(installed);
    Makers().insert(widget, std::move(make));
    // Should Qt have made and kept the stock interface already (Qt 6.8 does as soon as a window's
    // caption or a label's text is set), drop it, so that the next query asks for ours.
    QAccessible::deleteAccessibleInterface(
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
    QObject::connect(widget, &QObject::destroyed,
                     [widget] { Makers().remove(static_cast<QObject*>(widget)); });
}

class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const QLabel*>(widget());
        if (t == QAccessible::Name) {
            if (!label->accessibleName().isEmpty()) {
                return label->accessibleName();
            }
            return label->isVisible() ? label->text() : QString();
        }
        return QAccessibleWidget::text(t);
    }
};

struct ReadText {
    QPoint at;
    QString text;
};

// What the controls placed in `parent` show to be read, with where they are.
void CollectTexts(const Control& parent, std::vector<ReadText>& texts) {
    for (const Control* control : parent.Controls()) {
        const QString text = NativeOf(*control).readText().trimmed();
        if (!text.isEmpty()) {
            texts.push_back({Widget(*control)->pos(), text});
        }
        CollectTexts(*control, texts);
    }
}

class AccessibleForm : public QAccessibleWidget {
public:
    AccessibleForm(QWidget* window, const Form& form)
        : QAccessibleWidget(window, QAccessible::Window), form_(form) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && !Focusable()) {
            return Texts();
        }
        return QAccessibleWidget::text(t);
    }

private:
    bool Focusable() const {
        const QList<QWidget*> children = widget()->findChildren<QWidget*>();
        return std::any_of(children.begin(), children.end(), [](const QWidget* child) {
            return !child->isWindow() && (child->focusPolicy() & Qt::TabFocus);
        });
    }

    // The texts in reading order: lines from the top, each from the left.
    QString Texts() const {
        std::vector<ReadText> texts;
        CollectTexts(form_, texts);
        std::sort(texts.begin(), texts.end(), [](const ReadText& a, const ReadText& b) {
            return std::pair(a.at.y(), a.at.x()) < std::pair(b.at.y(), b.at.x());
        });
        QString read;
        int line = -1;
        for (const ReadText& text : texts) {
            if (!read.isEmpty()) {
                read += text.at.y() == line ? QStringLiteral(" ") : QStringLiteral(". ");
            }
            read += text.text.simplified();
            line = text.at.y();
        }
        return read;
    }

    const Form& form_;
};

}  // namespace

void AccessibleAsWindow(QWidget* window, const Form& form) {
    KnowAs(window, [&form](QObject* object) {
        return new AccessibleForm(static_cast<QWidget*>(object), form);
    });
}

void AccessibleAsLabel(QLabel* label) {
    KnowAs(label,
           [](QObject* object) { return new AccessibleLabel(static_cast<QLabel*>(object)); });
}

void AccessibleAsNotification(QWidget* widget) {
    KnowAs(widget, [](QObject* object) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    });
}

}  // namespace ui::qt
