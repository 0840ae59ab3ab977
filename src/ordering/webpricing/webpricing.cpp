// The order screen's embedded web view, built as a module that the program loads at run time.
#include <QUrl>
#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget* calendra_create_pricing_view(QWidget* parent, const QString& url) {
    auto* view = new QWebEngineView(parent);
    view->setMinimumSize(420, 300);
    view->load(QUrl(url));
    return view;
}
