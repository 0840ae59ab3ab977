#pragma once
#include "platform/db/datasession.h"
#include <QString>
#include <QVariantList>
#include <functional>

class QWidget;

namespace calendra::ui {

// Screens opened by form name, with their parameters in the order they take them. A folder
// that builds a screen registers its opener at start-up; until then the screen is a
// placeholder with its form name, caption and parameters (props "param1".. "paramN"), run
// modally through the prompter, so the call and its values are there for the real screen.
using DialogOpener =
    std::function<int(QWidget* parent, const QVariantList& params, db::DataSession* callerSession)>;
void registerDialog(const QString& form, DialogOpener opener);
void unregisterDialog(const QString& form);
bool hasDialog(const QString& form);
// Opens `form` and waits until it closes (modeless: shows it and returns at once).
int openDialog(const QString& form, QWidget* parent, const QVariantList& params,
               db::DataSession* callerSession = nullptr, bool modeless = false);
// The caption of a placeholder screen (the real screen's caption).
QString dialogCaption(const QString& form);

} // namespace calendra::ui
