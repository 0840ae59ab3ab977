#pragma once
#include <QString>

class QWidget;

namespace calendra::ordering {

// The order screen's pricing page. The embedded web view lives in a module loaded at run time
// (calendra_webpricing), so start-up does not pay for the web engine; when the module cannot be
// loaded (or web views were not allowed) the page is offered as a link that opens the default
// browser. The widget's object name is `olebrowser`; a web view has the property "webview" set
// to true, the link the property "reason" (webViewBlocker(), empty when web views were not allowed).
QWidget* createPricingView(QWidget* parent, const QString& url);

// Why a web view cannot be embedded here, as one line for the user; empty when it can. The web
// engine's sandbox does not run as root, nor where the system gives no user namespaces, and the
// engine then ends the whole program; it runs without the sandbox only when the user turned it
// off for the engine (QTWEBENGINE_DISABLE_SANDBOX=1, or --no-sandbox in
// QTWEBENGINE_CHROMIUM_FLAGS). The link then says this reason above it.
QString webViewBlocker();

// Lets createPricingView embed web views: the program allows them at start, a test that wants
// one does too. Elsewhere the link serves, and no web engine process starts.
void allowWebViews();

// Where the module was looked for: $CALENDRA_MODULES, the program's folder, the program's module
// folder (programModuleFolder()). Empty when it is not found.
QString pricingModulePath();

} // namespace calendra::ordering
