/*
 * Sets up the tax catalogue on top of FormaCatalogo. The constructor builds the input fields,
 * Datos_seleccion names the table and the list columns, and Valida_Campos decides whether Aceptar
 * may go on. Fields and columns use the same names in the same order. The percentage control is
 * kept in Privado because Valida_Campos has to recognise it among the form's fields.
 */
#include "general/selIMPUESTO.h"

#include "frame/db/Decimal.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Teclas.h"

#include <QLineEdit>

struct selIMPUESTO::Privado {
    QLineEdit* PORCENTAJE_IMPUESTO = nullptr;
};

selIMPUESTO::selIMPUESTO(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selIMPUESTO"), QStringLiteral("Impuestos"), parent), d(std::make_unique<Privado>())
{
    Agrega_Clave(QStringLiteral("CODIGO_IMPUESTO"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_IMPUESTO"), QStringLiteral("Descripción :"), 80, true);
    Agrega_Texto(QStringLiteral("DESCRIPCION_CORTA_IMPUESTO"), QStringLiteral("Descripción corta :"), 20, false);
    // Three decimals in seven characters leave three whole digits (999.999 at most).
    Opciones_Numero porcentaje;
    porcentaje.decimales = 3;
    porcentaje.miles = true;
    d->PORCENTAJE_IMPUESTO = Agrega_Numero(QStringLiteral("PORCENTAJE_IMPUESTO"), QStringLiteral("Porcentaje :"), 7, porcentaje, true);
    Agrega_Estado(QStringLiteral("ESTADO_IMPUESTO"), QStringLiteral("Estado :"));
    Agrega_Tip(QStringLiteral("PORCENTAJE_IMPUESTO"), QStringLiteral("Debe ingresar un valor entero, ejemplo: IVA = 12.000"));
    // The percentage is shown as stored (three decimals), whatever the list's format.
    Detalle_Desde_Tabla = true;
}

selIMPUESTO::~selIMPUESTO() = default;

QSize selIMPUESTO::sizeHint() const { return FormaCatalogo::sizeHint().expandedTo(QSize(Pixeles(10185), Pixeles(6525))); }

void selIMPUESTO::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("GN_IMPUESTO");
    // Columns are added one by one, so the list starts from none each time this runs.
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_IMPUESTO"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_IMPUESTO"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CORTA_IMPUESTO"), QStringLiteral("Descripción corta"), 1440, 0, c, 20, 0);
    Define_Columna(QStringLiteral("PORCENTAJE_IMPUESTO"), QStringLiteral("Porcentaje"), 1170, 1, QStringLiteral("N"), 6, 3);
    // The table holds one letter, the list shows letter and word. A value other than 'A', null
    // included, reads as "I: Inactivo".
    Define_Columna(QStringLiteral("Case ESTADO_IMPUESTO When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                   QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
}

// Checks the required fields in the order of Campos() and stops at the first that fails.
bool selIMPUESTO::Valida_Campos()
{
    for (const Campo& c : Campos()) {
        if (!c.requerido) continue;
        QString mensaje;
        // Valida_Requerido answers true when the field does not pass, hence the false returned
        // here.
        if (Valida_Requerido(c.control, nullptr, 0, false, mensaje, false)) return false;
        if (c.control == d->PORCENTAJE_IMPUESTO) {
            // Also in delete mode: a row whose percentage reads 0 is not sent.
            Decimal valor;
            // Commas are taken out before the text is read as a number. Text that cannot be read
            // stops the save just as 0.000 does, while 0.001 passes.
            if (!Lee_Decimal(d->PORCENTAJE_IMPUESTO->text().remove(QLatin1Char(',')), valor) || Es_Cero(valor)) return false;
        }
    }
    return true;
}
