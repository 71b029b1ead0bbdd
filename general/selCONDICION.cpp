/*
 * Maintains payment conditions through FormaCatalogo, which supplies the form's common behaviour.
 * The constructor builds the detail fields and Datos_seleccion describes the list's table and
 * columns. Field names are the table's column names, so both methods must change together when a
 * column does.
 */
#include "general/selCONDICION.h"

#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"

#include <QComboBox>
#include <QLineEdit>

selCONDICION::selCONDICION(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selCONDICION"), QStringLiteral("Condiciones de pago"), parent)
{
    Agrega_Clave(QStringLiteral("CODIGO_CONDICION"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_CONDICION"), QStringLiteral("Descripción :"), 80, true);
    Agrega_Texto(QStringLiteral("DESCRIPCION_CORTA_CONDICION"), QStringLiteral("Descripción corta :"), 20, false);
    // Digits only: five of them are the only bound, and 0 (cash) is a valid value.
    QLineEdit* dias = Agrega_Numero(QStringLiteral("DIAS_PLAZO"), QStringLiteral("Días plazo :"), 5, Opciones_Numero{}, true);
    dias->setAlignment(Qt::AlignLeft);
    QComboBox* estado = Agrega_Estado(QStringLiteral("ESTADO_CONDICION"), QStringLiteral("Estado :"));
    // Drops the entries Agrega_Estado supplied in favour of the feminine wording; the letters
    // before the colon are the ones the list's Case expression shows.
    estado->clear();
    estado->addItems({QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")});
    Detalle_Desde_Tabla = true;
}

void selCONDICION::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("GN_CONDICION_PAGO");
    // The list columns are shared across the program, so another form's definitions must go before
    // these are added.
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_CONDICION"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CONDICION"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CORTA_CONDICION"), QStringLiteral("Descripción corta"), 1440, 0, c, 20, 0);
    // The days are listed as text, right-aligned.
    Define_Columna(QStringLiteral("DIAS_PLAZO"), QStringLiteral("Días de plazo"), 1170, 1, c, 5, 0);
    // Everything but 'A' is listed as inactive, a null state included.
    Define_Columna(QStringLiteral("Case ESTADO_CONDICION When 'A' Then 'A: Activa' Else 'I: Inactiva' End"),
                   QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
}
