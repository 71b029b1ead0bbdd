/*
 * Builds the common body of the sales report dialogs: a toolbar over a two-column grid of controls
 * that the dialog fills from the top down. The methods that add controls draw their rows from one
 * counter, so the order of the calls is the order on screen. Agrega_Periodo must run before
 * Asigna_Periodo, and Agrega_Valores before Valor_consulta, because the second of each pair uses
 * the controls the first creates. The mode taken from the value stack chooses the title and
 * template, and Muestra_Reporte passes a template and its rows on to be printed.
 */
#include "sales/FormaReporteVenta.h"

#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

FormaReporteVenta::FormaReporteVenta(const QString& nombre, const QString& titulo, QWidget* parent)
    : BaseReporte(nombre, titulo, QStringLiteral("PRINT24"), parent)
{
    Capa()->addWidget(Botones);
    rejilla_ = new QGridLayout;
    Capa()->addLayout(rejilla_);
    Capa()->addStretch(1);
    // The dialog keeps its design size.
    Capa()->setSizeConstraint(QLayout::SetFixedSize);
    Fija_Marco();
}

FormaReporteVenta::~FormaReporteVenta() = default;

void FormaReporteVenta::Toma_Modo(const Modo_Reporte (&modos)[3])
{
    // One value is popped whatever it holds, so the stack stays in step with the push. Text that
    // is no number becomes 0. Mode 2 takes modos[1]; a number outside 1 to 3 stays in modo_ but
    // reads nothing from the array.
    modo_ = Desapila_Valor().toInt();
    if (modo_ < 1 || modo_ > 3) return;
    titulo_ = QString::fromUtf8(modos[modo_ - 1].titulo);
    plantilla_ = QString::fromUtf8(modos[modo_ - 1].plantilla);
}

// The frame must already have its layout, because the button is added through marco->layout().
// Being children of the same frame makes the buttons exclude one another.
QRadioButton* FormaReporteVenta::Agrega_Opcion(QGroupBox* marco, const QString& nombre, const QString& titulo)
{
    auto* boton = new QRadioButton(titulo, marco);
    boton->setObjectName(nombre);
    marco->layout()->addWidget(boton);
    return boton;
}

QCheckBox* FormaReporteVenta::Agrega_Casilla(QGroupBox* marco, const QString& nombre, const QString& titulo)
{
    auto* casilla = new QCheckBox(titulo, marco);
    casilla->setObjectName(nombre);
    marco->layout()->addWidget(casilla);
    return casilla;
}

QComboBox* FormaReporteVenta::Agrega_Lista(const QString& nombre, const QString& titulo, int columna, QLabel** etiqueta)
{
    // A list on the left opens a row and one on the right joins the row opened last. With fila_ at
    // 2, columna 0 uses row 2 and leaves 3; columna 1 then uses 3 - 1 = 2. A right list must
    // therefore directly follow its left one.
    const int fila = columna == 0 ? Siguiente_Fila() : fila_ - 1;
    auto* lista = new QComboBox(this);
    lista->setObjectName(nombre);
    auto* lbl = Nueva_Etiqueta(this, QStringLiteral("lbl") + nombre, titulo, lista);
    auto* caja = new QVBoxLayout;
    caja->addWidget(lbl);
    caja->addWidget(lista);
    rejilla_->addLayout(caja, fila, columna);
    if (etiqueta) *etiqueta = lbl;
    return lista;
}

void FormaReporteVenta::Agrega_Periodo()
{
    // Taken once for both pickers: they share the row, and the loop index is their column.
    const int fila = Siguiente_Fila();
    const QString nombres[2] = {QStringLiteral("FEC_INI"), QStringLiteral("FEC_FIN")};
    const QString titulos[2] = {QStringLiteral("Fecha inicial :"), QStringLiteral("Fecha final :")};
    for (int i = 0; i < 2; ++i) {
        // In the user's order, as the format beside them says.
        auto* fecha = static_cast<CajaFecha*>(Nueva_Fecha(this, nombres[i], false));
        (i == 0 ? FEC_INI : FEC_FIN) = fecha;
        auto* caja = new QVBoxLayout;
        caja->addWidget(Nueva_Etiqueta(this, QStringLiteral("lbl") + nombres[i], titulos[i], fecha));
        auto* linea = new QHBoxLayout;
        linea->addWidget(fecha);
        if (i == 1) {
            // The format says in which order the day, month and year are typed.
            auto* mascara = Nueva_Etiqueta(this, QStringLiteral("lblMASK"), QStringLiteral("(") + Formato_Fecha.toUpper() + QLatin1Char(')'),
                                           nullptr);
            mascara->setAccessibleName(QStringLiteral("lblMASK(0)"));
            QFont letra = mascara->font();
            letra.setBold(true);
            mascara->setFont(letra);
            linea->addWidget(mascara);
        }
        linea->addStretch(1);
        caja->addLayout(linea);
        rejilla_->addLayout(caja, fila, i);
    }
}

void FormaReporteVenta::Agrega_Valores()
{
    frmVALORES = new QGroupBox(QStringLiteral("Valores expresados en"), this);
    frmVALORES->setObjectName(QStringLiteral("frmVALORES"));
    // The layout installs itself on the frame it is given; Agrega_Opcion finds it there, so it
    // must exist before the options are added.
    new QVBoxLayout(frmVALORES);
    optUNIDADES = Agrega_Opcion(frmVALORES, QStringLiteral("optUNIDADES"), QStringLiteral("Unidades"));
    optMONTOS = Agrega_Opcion(frmVALORES, QStringLiteral("optMONTOS"), QStringLiteral("Montos moneda base"));
    optMONTO_COMPARA = Agrega_Opcion(frmVALORES, QStringLiteral("optMONTO_COMPARA"), QStringLiteral("Montos moneda comparación"));
    optUNIDADES->setChecked(true);
    rejilla_->addWidget(frmVALORES, Siguiente_Fila(), 0, 1, 2);
}

QLayout* FormaReporteVenta::Imagenes_Modo(int modo)
{
    static const char* const claves[3] = {"CUSTOM1", "CUSTOM2", "CUSTOM3"};
    auto* fila = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* imagen = new QLabel(this);
        imagen->setObjectName(QStringLiteral("IMG"));
        imagen->setAccessibleName(QStringLiteral("IMG(%1)").arg(i));
        imagen->setPixmap(Imagen_Catalogo(QLatin1String(claves[i])).pixmap(24, 24));
        // Modes count from 1 and pictures from 0, so mode 2 shows IMG(1). A hidden label takes no
        // room in the row.
        imagen->setVisible(i + 1 == modo);
        fila->addWidget(imagen);
    }
    fila->addStretch(1);
    return fila;
}

QString FormaReporteVenta::Valor_consulta(bool restaura)
{
    if (restaura) {
        // The setting is kept under the window's caption, so the caption must be in place before
        // the option is restored.
        const QString valor = Lee_Configuracion(windowTitle(), QStringLiteral("VALOR"), QStringLiteral("L"));
        (valor == QLatin1String("U") ? optUNIDADES : valor == QLatin1String("L") ? optMONTOS : optMONTO_COMPARA)->setChecked(true);
    }
    // The answer comes from the buttons and not from the setting, so what the user changed since
    // then counts.
    if (optUNIDADES->isChecked()) return QStringLiteral("U");
    if (optMONTOS->isChecked()) return QStringLiteral("L");
    return QStringLiteral("C");
}

void FormaReporteVenta::Asigna_Periodo()
{
    // The server works out the month, so the clock of this computer plays no part. The cast to
    // date drops the time that date_trunc returns, leaving text for Qt::ISODate to read.
    const QDate inicio = QDate::fromString(Obtiene_Valor(QStringLiteral("SELECT CAST(date_trunc('month', CURRENT_DATE)::date AS text)")),
                                           Qt::ISODate);
    if (inicio.isValid()) FEC_INI->setDate(inicio);
    const QDate hoy = Fecha_Servidor();
    if (hoy.isValid()) FEC_FIN->setDate(hoy);
}

bool FormaReporteVenta::Numero_Valido(QLineEdit* caja)
{
    Decimal d;
    // The number read into d is dropped: this is only a test, and the box keeps its text as typed.
    if (caja->text().trimmed().isEmpty() || Lee_Decimal(caja->text(), d)) return true;
    Muestra_Error(QStringLiteral("Se detectó que ha ingresado un valor que no es numérico: ") + caja->text().trimmed());
    caja->setFocus();
    return false;
}

void FormaReporteVenta::Muestra_Reporte(const QString& plantilla, const QString& seleccion, const QString& titulo)
{
    Ejecuta_Reporte(plantilla, seleccion, titulo, QStringLiteral("P"), QString(), QStringLiteral("V"));
}
