#pragma once
#include <QString>
#include <stdexcept>

namespace calendra {

// A run-time error of the program: what the global error handler shows when no screen handles it.
class Error : public std::runtime_error {
  public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

} // namespace calendra
