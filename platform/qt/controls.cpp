// The controls on Qt Widgets.
#include "controls.h"

#include <qdrawutil.h>
#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "native.h"
#include "widgets.h"

namespace ui {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Gives a new control's widget its name, place and font, and the control its Qt side.
template <class W>
W* Place(Component* component, W* widget, const Font& font) {
    widget->setObjectName(FromUtf8(component->Name()));
    if (font.height != Font{}.height || font.bold) {  // else the window font, inherited
        widget->setFont(qt::WindowFont(font));
    }
    if (!font.color.windowText) {
        QPalette pal = widget->palette();
        pal.setColor(QPalette::WindowText, qt::ToQColor(font.color));
        widget->setPalette(pal);
    }
    return widget;
}

QWidget* ParentWidget(Control* parent) {
    return qt::Widget(*parent);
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

// A window, named by its caption. One with no control that takes the focus is read as a dialog
// is: its title, then what it shows, line by line from the top.
class AccessibleForm : public QAccessibleWidget {
public:
    explicit AccessibleForm(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window), reader_(!Focusable(window)) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && reader_) {
            return Texts();
        }
        return QAccessibleWidget::text(t);
    }

private:
    static bool Focusable(const QWidget* window) {
        const QList<QWidget*> children = window->findChildren<QWidget*>();
        return std::any_of(children.begin(), children.end(), [](const QWidget* child) {
            return !child->isWindow() && (child->focusPolicy() & Qt::TabFocus);
        });
    }

    // The labels' texts in reading order: lines from the top, each from the left.
    QString Texts() const {
        QList<const QLabel*> labels;
        for (const QLabel* label : widget()->findChildren<const QLabel*>()) {
            if (label->isVisible() && !label->text().trimmed().isEmpty()) {
                labels.append(label);
            }
        }
        std::sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        QString texts;
        int line = -1;
        for (const QLabel* label : labels) {
            if (!texts.isEmpty()) {
                texts += label->y() == line ? QStringLiteral(" ") : QStringLiteral(". ");
            }
            texts += label->text().simplified();
            line = label->y();
        }
        return texts;
    }

    bool reader_;  // no control takes the focus: the window itself tells what it shows
};

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String("ui::qt::LabelWidget")) {
        return new AccessibleLabel(static_cast<QLabel*>(object));
    }
    if (className == QLatin1String("ui::qt::AnnouncerWidget")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    if (className == QLatin1String("ui::qt::FormWidget")) {
        return new AccessibleForm(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

void Component::NativeDeleter::operator()(Native* native) const {
    delete native->action;
    delete native->widget;
    delete native;
}

namespace qt {

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
}

QFont WindowFont(const Font& font) {
    // Where the font itself is missing, its substitute is asked for by name: looking for a family
    // that is not there first would cost a search of all the others at every size.
    static const QString family = [] {
        const QString wanted = QStringLiteral("MS Sans Serif");
        // On this desktop "MS Sans Serif" comes out as Liberation Sans.
        QFont::insertSubstitution(wanted, QStringLiteral("Liberation Sans"));
        // The installed families are listed without asking fontconfig to resolve the name as an
        // alias, which hasFamily() does, at the cost of a font match.
        return QFontDatabase::families().contains(wanted, Qt::CaseInsensitive)
                   ? wanted
                   : QFont::substitute(wanted);
    }();
    QFont qfont(family);
    qfont.setPixelSize(font.height);
    qfont.setBold(font.bold);
    return qfont;
}

QColor ToQColor(Color color) {
    return QColor(color.r, color.g, color.b);
}

}  // namespace qt

// Control

Rect Control::BoundsRect() const {
    const QRect g = qt::Widget(*this)->geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

std::string Control::Caption() const {
    const QWidget* widget = qt::Widget(*this);
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text().toStdString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text().toStdString();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        return box->title().toStdString();
    }
    return widget->isWindow() ? widget->windowTitle().toStdString() : std::string();
}

void Control::SetCaption(const std::string& caption) {
    QWidget* widget = qt::Widget(*this);
    if (auto* label = qobject_cast<qt::LabelWidget*>(widget)) {
        label->setCaption(FromUtf8(caption));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(FromUtf8(caption));
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setTitle(FromUtf8(caption));
    } else if (widget->isWindow()) {
        widget->setWindowTitle(FromUtf8(caption));
    }
}

bool Control::Visible() const {
    return !qt::Widget(*this)->isHidden();
}

void Control::SetVisible(bool visible) {
    qt::Widget(*this)->setVisible(visible);
}

bool Control::Enabled() const {
    return qt::Widget(*this)->isEnabled();
}

void Control::SetEnabled(bool enabled) {
    qt::Widget(*this)->setEnabled(enabled);
}

void Control::SetFocus() {
    qt::Widget(*this)->setFocus();
}

// Button

Button::Button(Control* parent, std::string name, Rect bounds, const std::string& caption)
    : Control(parent, std::move(name), {}) {
    auto* button = Place(this, new QPushButton(FromUtf8(caption), ParentWidget(parent)), Font());
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    QObject::connect(button, &QPushButton::clicked, [this] {
        if (OnClick) {
            OnClick();
        }
    });
    native_.reset(new Native{button, {}});
}

void Button::Click() {
    static_cast<QPushButton*>(qt::Widget(*this))->click();
}

// Label

Label::Label(Control* parent, std::string name, Point position, const std::string& caption,
             const ui::Font& font)
    : Control(parent, std::move(name), font) {
    auto* label =
        Place(this, new qt::LabelWidget(this, ParentWidget(parent), FromUtf8(caption)), font);
    label->move(position.x, position.y);
    native_.reset(new Native{label, {}});
}

void Label::SetCursor(ui::Cursor cursor) {
    cursor_ = cursor;
    qt::Widget(*this)->setCursor(cursor == ui::Cursor::HandPoint ? Qt::PointingHandCursor
                                                                 : Qt::ArrowCursor);
}

void Label::Announce(const std::string& text) {
    QWidget* window = qt::Widget(*this)->window();
    auto* announcer =
        window->findChild<qt::AnnouncerWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (announcer == nullptr) {  // made when first needed: nothing of it at start-up
        announcer = new qt::AnnouncerWidget(window);
    }
    announcer->announce(FromUtf8(text));
}

// GroupBox

GroupBox::GroupBox(Control* parent, std::string name, Rect bounds, const std::string& caption)
    : Control(parent, std::move(name), {}) {
    auto* box =
        Place(this, new qt::GroupBoxWidget(FromUtf8(caption), ParentWidget(parent)), Font());
    box->setAutoFillBackground(true);
    box->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    native_.reset(new Native{box, {}});
}

// Image

Image::Image(Control* parent, std::string name, Rect bounds)
    : Control(parent, std::move(name), {}) {
    auto* picture = Place(this, new qt::PictureWidget(ParentWidget(parent)), Font());
    picture->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    native_.reset(new Native{picture, {}});
}

void Image::SetPicture(int width, int height, std::span<const std::uint8_t> rgb) {
    auto* picture = static_cast<qt::PictureWidget*>(qt::Widget(*this));
    const bool whole =
        width > 0 && height > 0 && rgb.size() >= std::size_t(width) * std::size_t(height) * 3;
    picture->setImage(
        whole ? QImage(rgb.data(), width, height, width * 3, QImage::Format_RGB888).copy()
              : QImage());
}

bool Image::Empty() const {
    return static_cast<const qt::PictureWidget*>(qt::Widget(*this))->image().isNull();
}

// Bevel

Bevel::Bevel(Control* parent, std::string name, Rect bounds)
    : Control(parent, std::move(name), {}) {
    auto* bevel = Place(this, new qt::BevelWidget(ParentWidget(parent)), Font());
    bevel->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    native_.reset(new Native{bevel, {}});
}

// PopupMenu, MenuItem

PopupMenu::PopupMenu(Form* owner, std::string name) : Component(owner, std::move(name)) {
    auto* menu = new QMenu(qt::Widget(*owner));
    menu->setObjectName(FromUtf8(Name()));
    native_.reset(new Native{menu, {}});
}

MenuItem::MenuItem(PopupMenu* menu, std::string name, const std::string& caption)
    : Component(menu->Owner(), std::move(name)) {
    QAction* action = qt::Menu(*menu)->addAction(FromUtf8(caption));
    action->setObjectName(FromUtf8(Name()));
    QObject::connect(action, &QAction::triggered, [this] {
        if (OnClick) {
            OnClick();
        }
    });
    native_.reset(new Native{{}, action});
}

std::string MenuItem::Caption() const {
    return qt::Action(*this)->text().toStdString();
}

void MenuItem::Click() {
    qt::Action(*this)->trigger();
}

namespace qt {

// LabelWidget

LabelWidget::LabelWidget(Label* label, QWidget* parent, const QString& caption)
    : QLabel(parent), label_(label) {
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setText(caption);
    resize(0, 0);  // sized by fitText(), not by Qt when first shown
}

void LabelWidget::setCaption(const QString& caption) {
    if (caption == text()) {
        return;
    }
    setText(caption);
    fitText();
    announceName();
}

// A label out of sight is sized when it comes into view: a window made hidden at start-up looks up
// none of its fonts until it is first shown.
void LabelWidget::fitText() {
    if (isVisible()) {
        adjustSize();
    } else {
        unfitted_ = true;
    }
}

// Screen readers announce the new name of a label they are told of: its new text, or its text
// coming into view or going out of it.
void LabelWidget::announceName() {
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void LabelWidget::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    // An empty label has nothing to fit: its font is looked up when it first has a text.
    if (unfitted_ && !text().isEmpty()) {
        unfitted_ = false;
        adjustSize();
    }
    if (!text().isEmpty()) {
        announceName();
    }
}

void LabelWidget::hideEvent(QHideEvent* event) {
    QLabel::hideEvent(event);
    if (!text().isEmpty()) {
        announceName();
    }
}

void LabelWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void LabelWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        label_->OnClick) {
        label_->OnClick();
    }
}

// AnnouncerWidget

AnnouncerWidget::AnnouncerWidget(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

// Screen readers speak a notification as it comes into view.
void AnnouncerWidget::announce(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
}

// PictureWidget

void PictureWidget::setImage(const QImage& image) {
    image_ = image;
    if (!image_.isNull()) {
        resize(image_.size());
    }
    update();
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    if (!image_.isNull()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);  // on screens scaled up
        painter.drawImage(0, 0, image_);
    }
}

// BevelWidget

void BevelWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void BevelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qDrawShadeRect(&painter, rect(), palette(), /*sunken=*/true, /*lineWidth=*/1);
}

// GroupBoxWidget

void GroupBoxWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int lineTop = metrics.height() / 2;
    qDrawShadeRect(&painter, QRect(0, lineTop, width(), height() - lineTop), palette(),
                   /*sunken=*/true, /*lineWidth=*/1);
    const QRect captionRect(8, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    painter.fillRect(captionRect, palette().window());
    painter.drawText(captionRect, Qt::AlignCenter, title());
}

}  // namespace qt

}  // namespace ui
