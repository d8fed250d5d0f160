// The channel between a later start and the running instance, in process:
// the sending side runs on its own thread while this one serves the listener.

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

#include "app/InstanceChannel.h"

using namespace tessaline;

namespace {

// Long enough that a listener which never lets go fails the wait below.
constexpr int SenderTimeoutMs = 20000;
constexpr int WaitMs = 10000;

}  // namespace

class InstanceChannelTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;

  QString name() const { return dir_->filePath(QStringLiteral("channel")); }

  // Sends `payload` and serves the listener until the sender is let go.
  // Returns false when that does not happen in time.
  bool send(const QByteArray& payload) {
    std::atomic<bool> done = false;
    std::thread sender([&] {
      SendLineToListener(name(), payload, SenderTimeoutMs);
      done = true;
    });
    const QDeadlineTimer deadline(WaitMs);
    while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const bool letGo = done;
    sender.join();
    QCoreApplication::processEvents();  // a line that came with the hang-up
    return letGo;
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
  }

  void eachPeerIsHeardOnceOrDropped_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QList<QByteArray>>("heard");
    QTest::newRow("one line") << QByteArray("come forward\n") << QList<QByteArray>{"come forward\n"};
    QTest::newRow("only the first line") << QByteArray("come forward\ncome forward\n")
                                         << QList<QByteArray>{"come forward\n"};
    QTest::newRow("empty line") << QByteArray("\n") << QList<QByteArray>{"\n"};
    QTest::newRow("gone before a newline") << QByteArray("come forward") << QList<QByteArray>{};
    QTest::newRow("too long without a newline") << QByteArray(4 * MaxPeerLineLength, 'x') << QList<QByteArray>{};
  }

  void eachPeerIsHeardOnceOrDropped() {
    QFETCH(QByteArray, payload);
    QFETCH(QList<QByteArray>, heard);
    InstanceListener listener;
    QString reason;
    QVERIFY2(listener.Listen(name(), reason), qPrintable(reason));
    QList<QByteArray> lines;
    listener.OnLine = [&lines](const QByteArray& line) { lines << line; };

    QVERIFY(send(payload));
    QCOMPARE(lines, heard);
    // The listener still serves the next peer.
    QVERIFY(send("come forward\n"));
    QCOMPARE(lines, heard + QList<QByteArray>{"come forward\n"});
  }

  // Where the endpoint is a file; a named pipe is none.
#ifdef Q_OS_UNIX
  void theEndpointIsPrivateAndGoesWithTheListener() {
    {
      InstanceListener listener;
      QString reason;
      QVERIFY2(listener.Listen(name(), reason), qPrintable(reason));
      QCOMPARE(
          QFile::permissions(name()) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
          QFile::Permissions());
      // Only the endpoint is left in the directory.
      QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
               QStringList{QStringLiteral("channel")});
    }
    QVERIFY(!QFile::exists(name()));
    // Nobody listens any more: the sender returns at once.
    QVERIFY(send("come forward\n"));
  }

  void listenFailsWithAReason_data() {
    QTest::addColumn<QString>("relativeName");
    QTest::newRow("name too long") << QString(200, QLatin1Char('n'));
    QTest::newRow("missing directory") << QStringLiteral("missing/channel");
  }

  void listenFailsWithAReason() {
    QFETCH(QString, relativeName);
    InstanceListener listener;
    QString reason;
    QVERIFY(!listener.Listen(dir_->filePath(relativeName), reason));
    QVERIFY(!reason.isEmpty());
  }
#endif
};

QTEST_GUILESS_MAIN(InstanceChannelTest)
#include "InstanceChannelTest.moc"
