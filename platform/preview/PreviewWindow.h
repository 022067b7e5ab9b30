// PreviewWindow: the preview of one report (see Preview.h for how it is
// opened). Lays the report out incrementally from the event loop, shows
// the finished pages, and offers paging, zoom, search, print and export to
// PDF, XLSX or CSV.
//
// Errors from preparation, printing and export are shown in message boxes;
// no exception leaves a slot.
#pragma once

#include "preview/Preview.h"
#include "report/Layout.h"
#include "report/Search.h"

#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTimer;

namespace rel::preview {

class PageView;

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(rel::report::Report& report, QWidget* parent = nullptr, SheetInfo sheet = {});
    ~PreviewWindow() override;

    enum class ZoomMode { Fixed, FitWidth, WholePage };
    enum class Format { Pdf, Xlsx, Csv };

    int pageCount() const;      // pages ready to show
    int currentPage() const { return current_; } // from 0
    bool isPreparing() const;
    qreal zoom() const { return zoom_; }
    ZoomMode zoomMode() const { return mode_; }
    const rel::report::PreparedReport& pages() const;
    // Search hits in page order, and the one shown last (-1: none yet).
    const std::vector<rel::report::TextHit>& searchHits() const { return hits_; }
    int currentHit() const { return currentHit_; }

public slots:
    void showPage(int index);
    void firstPage() { showPage(0); }
    void previousPage() { showPage(current_ - 1); }
    void nextPage() { showPage(current_ + 1); }
    void lastPage() { showPage(pageCount() - 1); }
    void zoomIn();
    void zoomOut();
    void zoomActual();
    void fitWidth();
    void wholePage();
    void search(const QString& text); // finds every hit, shows the next one
    void cancelPreparation();
    void exportPdf(const QString& path);
    // The report as a spreadsheet: lays it out again with the table
    // collector (Table.h), under a progress dialog; a cancelled export
    // leaves no file.
    void exportTable(const QString& path, Format format);
    void print();          // with the printer dialog
    // Asks for the file name; the format is the name's extension (.pdf,
    // .xlsx, .csv) or else the type chosen in the dialog, whose extension
    // is added.
    void chooseAndExport();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutChunk();
    void updateControls();
    void applyZoom();
    void fail(const QString& message);
    void fitToScreen(QWidget* parent);

    rel::report::Report& report_;
    SheetInfo sheet_;
    rel::report::Layouter layouter_;
    int current_ = -1;
    qreal zoom_ = 1.0;
    ZoomMode mode_ = ZoomMode::FitWidth;
    bool cancelled_ = false;
    QString searchText_;
    std::vector<rel::report::TextHit> hits_;
    int currentHit_ = -1;

    QTimer* timer_;
    PageView* view_;
    QScrollArea* scroll_;
    QSpinBox* pageBox_;
    QLabel* pageTotal_;
    QLineEdit* searchBox_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QLabel* status_;
    std::vector<QPushButton*> needPages_;    // enabled once a page exists
    std::vector<QPushButton*> needFinished_; // enabled once every page exists
};

} // namespace rel::preview
