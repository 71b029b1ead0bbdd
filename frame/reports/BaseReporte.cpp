/*
 * Runs a report dialog's life as a fixed sequence into which each dialog hooks its own steps. The
 * first show sets the pictures and calls Carga; toolbar clicks and keys meet in
 * Botones_ButtonClick, which reaches Ejecuta only after the date check and then Valida_Rangos
 * pass; the first close after a load saves the position and calls Descarga.
 */
#include "frame/reports/BaseReporte.h"

#include "frame/db/Conexion.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Teclas.h"

#include <QAction>
#include <QEvent>
#include <QToolBar>
#include <QVBoxLayout>

BaseReporte::BaseReporte(const QString& nombre, const QString& titulo, const QString& imagen, QWidget* parent)
    : QWidget(parent), imagen_(imagen)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    capa_ = new QVBoxLayout(this);
    Botones = new QToolBar(this);
    Botones->setObjectName(QStringLiteral("Botones"));
    Agrega_Boton(Botones, QStringLiteral("Aceptar"), QStringLiteral("Imprimi&r"));
    Agrega_Boton(Botones, QStringLiteral("Cancelar"), QStringLiteral("Cance&lar"));
    connect(Botones, &QToolBar::actionTriggered, this, [this](QAction* a) { Botones_ButtonClick(Clave_Boton(a)); });
    Instala_Vista_Previa(this, [this](int& tecla, int shift) {
        if (!Teclas_Aceptar_Cancelar(tecla, shift, this, [this](const QString& clave) { Botones_ButtonClick(clave); })) Otra_Tecla(tecla, shift);
    });
}

BaseReporte::~BaseReporte() = default;

void BaseReporte::Botones_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("Cancelar")) {
        Cierra_Forma(this);
        return;
    }
    if (clave != QLatin1String("Aceptar")) return;
    // A date typed that the calendar lacks would print the last valid one.
    if (!Fechas_Validas(this) || !Valida_Rangos()) return;
    Ejecuta();
}

bool BaseReporte::event(QEvent* evento)
{
    // Fija_Marco only sets the flag; the frame is applied here because Qt's setParent resets the
    // window flags.
    if (fijo_ && evento->type() == QEvent::ParentChange) Marco_Fijo(this);
    return QWidget::event(evento);
}

QString BaseReporte::Formula_Fecha(const QString& nombre, const CajaFecha* fecha, const QString& funcion)
{
    const QDate d = fecha->date();
    // arg applies to the last literal alone, so a percent sign in nombre or funcion is left
    // untouched. FECHA with 5 March 2024 gives FECHA=Date(2024,3,5).
    return nombre + QLatin1Char('=') + funcion + QStringLiteral("%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
}

QStringList BaseReporte::Entradas_Empresa(const QString& codigo, const QString& descripcion, const QString& tabla)
{
    Agrega_SQL(QStringLiteral("Select ") + codigo);
    Agrega_SQL(QStringLiteral("     , ") + descripcion);
    Agrega_SQL(QStringLiteral("  From ") + tabla);
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    QStringList entradas;
    if (!Abre_Consulta(QString())) return entradas;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) entradas << Formatea_Campo(1) + QStringLiteral(": ") + Formatea_Campo(2);
    return entradas;
}

QString BaseReporte::Proceso() { return Obtiene_Valor(QStringLiteral("SELECT pg_backend_pid()")); }

QDate BaseReporte::Fecha_Servidor()
{
    return QDate::fromString(Obtiene_Valor(QStringLiteral("SELECT CAST(CURRENT_DATE AS text)")), Qt::ISODate);
}

void BaseReporte::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (cargada_) return;
    // Show events come again after each hide. The flag is set before Carga so that a show event
    // raised during the load cannot start it twice.
    cargada_ = true;
    Asigna_Imagenes(Botones, 24);
    Asigna_Imagen_Boton(Botones, 1, imagen_);
    Carga();
}

void BaseReporte::closeEvent(QCloseEvent* evento)
{
    // A dialog that was never shown has loaded nothing, so it neither saves a position nor
    // unloads.
    if (!cerrada_ && cargada_) {
        cerrada_ = true;
        Guarda_Posicion(this);
        Descarga();
    }
    QWidget::closeEvent(evento);
}
