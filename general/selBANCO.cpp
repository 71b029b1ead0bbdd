/*
 * Adapts the common bank form to GN_BANCO by adding a short description and a status to the bank,
 * and a kind and a status to its accounts grid.
 */
#include "general/selBANCO.h"

#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"

selBANCO::selBANCO(QWidget* parent) : FormaBanco(QStringLiteral("selBANCO"), QStringLiteral("GN"), parent)
{
    Agrega_Texto(QStringLiteral("DESCRIPCION_CORTA_BANCO"), QStringLiteral("Descripción corta :"), 20, false);
    Agrega_Estado(QStringLiteral("ESTADO_BANCO"), QStringLiteral("Estado :"));
    Agrega_Cuentas();
}

void selBANCO::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("GN_BANCO");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_BANCO"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CORTA_BANCO"), QStringLiteral("Descripción corta"), 1440, 0, c, 20, 0);
    // Whatever is not 'A', null included, is listed as inactive.
    Define_Columna(QStringLiteral("Case ESTADO_BANCO When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                   QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
}

// The order must match Define_Columnas_Extra: the kind first, then the status.
QStringList selBANCO::Columnas_Extra() const { return {QStringLiteral("TIPO_CUENTA_BANCO"), QStringLiteral("ESTADO_CUENTA")}; }

void selBANCO::Define_Columnas_Extra()
{
    const QString combo = QStringLiteral("C"), cero = QStringLiteral("0");
    Define_Columna_Grid(QStringLiteral("Tipo"), QStringLiteral("18"), false, combo, false, QStringLiteral("85"), cero, false,
                        false, {}, QStringLiteral("1"), false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Estado"), QStringLiteral("9"), false, combo, false, QStringLiteral("15"), cero, false,
                        false, {}, {}, false, false, 0, false);
}

void selBANCO::Llena_Listas_Extra()
{
    // Combo items gather in one shared list until Asigna_Lista_Combo hands them to a column, so it
    // is emptied before each use; otherwise the status column would also offer the account kinds.
    // The numbers 5 and 6 are the grid positions of Tipo and Estado and must follow any change in
    // the columns before them.
    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("M"), QStringLiteral("Monetario / Cheques"));
    Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Ahorro"));
    Asigna_Lista_Combo(CUENTA, 5, true, 0, false);

    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Activa"));
    Agrega_Item_Combo(QStringLiteral("I"), QStringLiteral("Inactiva"));
    Asigna_Lista_Combo(CUENTA, 6, true, 0, false);
}
