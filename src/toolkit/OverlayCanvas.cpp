#include "toolkit/OverlayCanvas.h"

#include "toolkit/PaintScale.h"
#include "toolkit/WinControl.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

class OverlayWidget : public QWidget {
 public:
  OverlayWidget(QWidget* parent, const QImage* image) : QWidget(parent), m_image(image) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The picture has the screen's pixels: one of them on each pixel.
    QPainter p(this);
    const QRectF area = event->rect();
    const qreal ratio = m_image->devicePixelRatio();
    p.drawImage(area, *m_image,
                QRectF(area.left() * ratio, area.top() * ratio, area.width() * ratio, area.height() * ratio));
  }

 private:
  const QImage* m_image;
};

}  // namespace

TOverlayCanvas::TOverlayCanvas(TWinControl& container) {
  QWidget* host = container.ClientWidget();
  const QRect client = container.ClientRect();
  // The area as the screen shows it: a container that lets its parent show
  // through is pictured with what lies beneath it.
  if (host) {
    QWidget* window = host->window();
    const QRect inWindow(host->mapTo(window, client.topLeft()), client.size());
    m_image = window->grab(inWindow).toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The picture keeps the screen's device pixel ratio (grab() renders at
  // it): the canvas draws in the control's pixels, and at 1.5 or 2 its
  // frames are as sharp as the controls beneath them.
  if (m_image.isNull()) {
    m_image = ScaledImage(client.size(), host ? host->devicePixelRatioF() : 1, QImage::Format_RGB32);
    m_image.fill(Qt::white);
  }
  if (host) {
    m_widget = new OverlayWidget(host, &m_image);
    m_widget->setGeometry(client);
    m_widget->raise();
    m_widget->show();
  }
  m_canvas = std::make_unique<TCanvas>(&m_image, [this](const QRect& r) {
    if (m_widget) m_widget->update(r.adjusted(-1, -1, 1, 1));
  });
}

TOverlayCanvas::~TOverlayCanvas() { delete m_widget.data(); }
