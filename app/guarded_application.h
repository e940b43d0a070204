// The application object, through which every event reaches the window: an
// exception that leaves an event handler (a failing converter, memory
// exhausted) stops there, instead of unwinding through Qt into
// std::terminate.
#pragma once

#include <QApplication>
#include <QString>

namespace quellmar::app {

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  // Tells the user once the event is done with; out of memory, the program
  // then ends with status 1, since what was being built is lost.
  void Report(const QString& what, bool out_of_memory);

  bool reporting_ = false;
};

// The message box's text for an exception's what().
QString UnexpectedErrorText(const QString& what);

}  // namespace quellmar::app
