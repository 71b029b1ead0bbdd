#pragma once
// A report template of the report folder printed as a program prints it, to the printer's PDF
// stand-in, and the text it rendered, for the suites that check what a template prints; and a
// report's preview written to a PDF file.
#include "frame/reports/MotorReporte.h"
#include "frame/ui/Sistema.h"
#include "tests/support/DialogosGuionados.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// While it lives, printings go where they go on a computer without a printer: not to the printer's
// PDF stand-in but into the printings' folder given; what the suite had is put back after.
class SinImpresora {
public:
    explicit SinImpresora(const QString& carpeta)
        : pdf_(qgetenv("KVL_IMPRESORA_PDF")), carpeta_(qgetenv("KVL_CARPETA_IMPRESION"))
    {
        qunsetenv("KVL_IMPRESORA_PDF");
        Carpeta(carpeta);
    }
    ~SinImpresora()
    {
        if (!pdf_.isEmpty()) qputenv("KVL_IMPRESORA_PDF", pdf_);
        qputenv("KVL_CARPETA_IMPRESION", carpeta_);
    }
    SinImpresora(const SinImpresora&) = delete;
    SinImpresora& operator=(const SinImpresora&) = delete;
    void Carpeta(const QString& carpeta) { qputenv("KVL_CARPETA_IMPRESION", carpeta.toUtf8()); }

private:
    QByteArray pdf_;
    QByteArray carpeta_;
};

// Prints the template with the formulas given; the rendered text goes into texto and, when asked,
// the size of the PDF written into bytes_pdf. Answers the rows read, -1 when it failed.
inline int Imprime_Plantilla(const char* plantilla, const QStringList& formulas, QString* texto, qint64* bytes_pdf = nullptr)
{
    QTemporaryDir salida;
    const QString pdf = salida.filePath(QStringLiteral("documento.pdf"));
    qputenv("KVL_IMPRESORA_PDF", pdf.toUtf8());
    Formato_Fecha = QStringLiteral("dd/MM/yyyy");
    ControlReporte control;
    control.ReportFileName = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/") + QLatin1String(plantilla);
    control.Formulas = formulas;
    control.Destination = Destino_Reporte::Impresora;
    const bool hecho = control.Ejecuta();
    qunsetenv("KVL_IMPRESORA_PDF");
    *texto = control.Texto();
    if (bytes_pdf) *bytes_pdf = QFileInfo(pdf).size();
    return hecho ? control.RecordsRead : -1;
}

// The next dialog is a report's preview: what it shows is written to the PDF file, and it closes;
// visto, when given, sees the preview before it closes.
inline void Vista_Previa_PDF(DialogosGuionados& dialogos, const QString& pdf, std::function<void(QDialog&)> visto = {})
{
    dialogos.Guion([pdf, visto](QDialog& dialogo) {
        auto* vista = qobject_cast<QPrintPreviewDialog*>(&dialogo);
        ASSERT_TRUE(vista);
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(pdf);
        Q_EMIT vista->paintRequested(&impresora);
        if (visto) visto(dialogo);
        dialogo.reject();
    });
}

// The first line of a rendered text that begins with inicio, blanks collapsed.
inline QString Linea_Texto(const QString& texto, const QString& inicio)
{
    for (const QString& l : texto.split(QLatin1Char('\n')))
        if (l.simplified().startsWith(inicio)) return l.simplified();
    return QString();
}
