/*
 * Implements SetupUi with Qt widgets: a backdrop window over the screen, message boxes, the
 * welcome, licence and destination dialogs, an elevation question that reruns setup through
 * pkexec, and a short progress window. Each question runs a modal dialog parented to m_parent and
 * converts its result back into SetupUi's types, while step notes go to the terminal. beginWork
 * leaves a wait cursor set that only endWork removes, so the two calls must come in pairs.
 */
#include "setup/setup_window.h"

#include "res/setup_texts.h"
#include "res/strings.h"
#include "setup/destination_dialog.h"
#include "setup/licence_dialog.h"
#include "setup/welcome_dialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QMessageBox::StandardButton toQt(PromptAnswer answer)
{
    switch (answer) {
    case PromptAnswer::Ok:
        return QMessageBox::Ok;
    case PromptAnswer::Cancel:
        return QMessageBox::Cancel;
    case PromptAnswer::Yes:
        return QMessageBox::Yes;
    case PromptAnswer::No:
        return QMessageBox::No;
    case PromptAnswer::Retry:
        return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

} // namespace

CSetupWindow::CSetupWindow(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(qs(res::setupMessage(1)));
    // Covers the primary screen's available area; without a primary screen the window keeps its
    // default geometry.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
}

void CSetupWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 128, 128));
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(30);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Moves the baseline down by the font's ascent, so the top of the caption sits 10 pixels below
    // the window's top edge.
    painter.drawText(QPoint(10, 10 + QFontMetrics(font).ascent()), qs(res::setuptext::backdropCaption));
}

PromptAnswer WindowSetupUi::message(
    std::string_view text, PromptIcon icon, PromptButtons buttons, PromptAnswer unattended)
{
    QMessageBox::Icon qtIcon = QMessageBox::Information;
    switch (icon) {
    case PromptIcon::Stop:
        qtIcon = QMessageBox::Critical;
        break;
    case PromptIcon::Exclamation:
        qtIcon = QMessageBox::Warning;
        break;
    case PromptIcon::Question:
        qtIcon = QMessageBox::Question;
        break;
    case PromptIcon::Information:
        break;
    }
    QMessageBox::StandardButtons qtButtons = QMessageBox::Ok;
    switch (buttons) {
    case PromptButtons::Ok:
        break;
    case PromptButtons::OkCancel:
        qtButtons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case PromptButtons::YesNo:
        qtButtons = QMessageBox::Yes | QMessageBox::No;
        break;
    case PromptButtons::YesNoCancel:
        qtButtons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case PromptButtons::RetryCancel:
        qtButtons = QMessageBox::Retry | QMessageBox::Cancel;
        break;
    }
    QMessageBox box(qtIcon, qs(res::setupMessage(1)), qs(text), qtButtons, m_parent);
    // The default button is the answer an unattended run would give, so pressing Enter takes the
    // same path.
    box.setDefaultButton(toQt(unattended));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Retry:
        return PromptAnswer::Retry;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    default:
        // Any other result, such as closing the box without a matching button, counts as Ok for an
        // OK-only box and as Cancel otherwise.
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
}

void WindowSetupUi::note(const std::string &line, bool warning)
{
    // The window shows the outcome in its message boxes; the steps go to the
    // terminal the program was started from, if any.
    std::fprintf(warning ? stderr : stdout, warning ? "warning: %s\n" : "%s\n", line.c_str());
}

SetupUi::WelcomeChoice WindowSetupUi::welcome(bool initFlag)
{
    CWelcomeDlg dialog(initFlag, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return WelcomeChoice::Cancel;
    return dialog.choice();
}

bool WindowSetupUi::licence(const std::optional<std::string> &text)
{
    CLicenceDlg dialog(text, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<SetupUi::DestinationChoice> WindowSetupUi::destination(const DestinationRequest &request)
{
    CDestinationDlg dialog(request, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<int> WindowSetupUi::restartElevated(const std::vector<std::string> &arguments)
{
    QMessageBox box(QMessageBox::Warning, qs(res::setupMessage(1)), qs(res::setuptext::elevationQuestion),
        QMessageBox::NoButton, m_parent);
    box.setInformativeText(qs(res::setuptext::elevationExplanation));
    QPushButton *goOn = box.addButton(qs(res::setuptext::elevationContinue), QMessageBox::RejectRole);
    QPushButton *restart = box.addButton(qs(res::setuptext::elevationRestart), QMessageBox::AcceptRole);
    box.setDefaultButton(restart);
    box.exec();
    // Only the restart button runs pkexec; the continue button or closing the box returns nullopt,
    // so the installer goes on without root.
    if (box.clickedButton() != restart) {
        (void)goOn;
        return std::nullopt;
    }
    QStringList list;
    for (const std::string &argument : arguments)
        list << QString::fromStdString(argument);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // QProcess::execute blocks until pkexec ends and returns its exit code, or a negative value
    // when it cannot start or crashes; any non-zero result is reported as a failure and becomes
    // exit code 1.
    const int code = QProcess::execute(QStringLiteral("pkexec"), list);
    QApplication::restoreOverrideCursor();
    if (code != 0)
        message(res::setuptext::elevationFailed, PromptIcon::Stop, PromptButtons::Ok, PromptAnswer::Ok);
    else
        message(res::setupMessage(9), PromptIcon::Information, PromptButtons::Ok, PromptAnswer::Ok);
    return code == 0 ? 0 : 1;
}

void WindowSetupUi::beginWork()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The progress window: half a second, 25 steps of 25 ms, no real progress.
    QProgressDialog progress(qs(res::setuptext::installing), QString(), 0, 500, m_parent);
    progress.setWindowTitle(qs(res::setuptext::installing));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        progress.adjustSize();
        // Places the window in the bottom-right corner of the available area with a 10-pixel
        // margin.
        progress.move(area.right() - progress.width() - 10, area.bottom() - progress.height() - 10);
    }
    progress.show();
    QEventLoop loop;
    QTimer timer;
    int value = 0;
    // Each 25 ms tick adds 25, so 500 is reached after 20 ticks, about half a second; then the
    // timer stops and the local loop returns.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        value += 25;
        progress.setValue(value);
        if (value >= 500) {
            timer.stop();
            loop.quit();
        }
    });
    timer.start(25);
    // Runs a nested event loop so the window repaints while beginWork blocks; the progress dialog
    // is destroyed on return, but the wait cursor stays set.
    loop.exec();
}

void WindowSetupUi::endWork()
{
    // Removes the override cursor that beginWork pushed.
    QApplication::restoreOverrideCursor();
}
