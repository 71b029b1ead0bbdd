/*
 * Builds a catalogue screen for value types, with each type's values edited in a child grid.
 * Define_Grid sets up three columns (value, description, state), Lee_Detalle_Hijos fills them in
 * stored sequence and Graba_Hijos sends the whole set back in one statement. The three share one
 * column order, so a column moved in one of them must be moved in the others. Row order is data
 * here, since the arrays sent on saving follow it.
 */
#include "inventory/selCOMPONENTE.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QGroupBox>

selCOMPONENTE::selCOMPONENTE(QWidget* parent)
    : CatalogoHijos(QStringLiteral("selCOMPONENTE"), QStringLiteral("Componentes para subcódigo de producto"),
                    {QStringLiteral("IN_VALOR_SUBCODIGO"), QStringLiteral("CODIGO_TIPO_VALOR"), QStringLiteral("VALOR_SUBCODIGO"),
                     QStringLiteral("Está seguro de eliminar el valor: ")},
                    parent)
{
    Mantenimiento->resize(Pixeles(5055), Pixeles(4845));
    Agrega_Clave(QStringLiteral("CODIGO_TIPO_VALOR"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_TIPO_VALOR"), QStringLiteral("Descripción :"), 80, true);
    Agrega_Texto(QStringLiteral("TITULO_VALOR"), QStringLiteral("Título :"), 20, true);
    Crea_Detalle(QStringLiteral("VALOR"), QStringLiteral("frmVALORES"), QStringLiteral("Valores del componente"), 1875);
    // Grid column numbers: value, description and state are all mandatory here.
    Columnas_Requeridas = QStringLiteral("1,2,3,");
}

void selCOMPONENTE::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("IN_TIPO_VALOR");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_TIPO_VALOR"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_TIPO_VALOR"), QStringLiteral("Descripción"), 3000, 0, c, 80, 0);
    Define_Columna(QStringLiteral("TITULO_VALOR"), QStringLiteral("Título"), 1500, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
}

void selCOMPONENTE::Define_Grid()
{
    // The false leaves out the short description, which puts the state in column 3; selFAMILIA
    // passes true and has it in column 4.
    Define_Columnas_Texto(QStringLiteral("20.5"), false);
    Define_Columna_Lista(QStringLiteral("Estado"), QStringLiteral("8.375"), QStringLiteral("15"), QString());
    Configura_Detalle(true);
    Detalle->Asigna_Texto(0, 0, QStringLiteral("Sec."));
    Asigna_Estados(3);
}

void selCOMPONENTE::Lee_Detalle_Hijos()
{
    // Sorting by SECUENCIA_VALOR shows the values as they were last numbered; another order here
    // would be written back as the new one at the next save.
    Lee_Hijos({QStringLiteral("VALOR_SUBCODIGO"), QStringLiteral("DESCRIPCION_VALOR"), QStringLiteral("ESTADO_VALOR")},
              QString(), QStringLiteral("SECUENCIA_VALOR"), false);
}

bool selCOMPONENTE::Graba_Hijos()
{
    // The values are written all together, numbered in the order the grid shows them.
    const QList<int> filas = Filas_Llenas();
    // Builds one array per column over the same rows, so position n of the three arrays is one
    // value. Rows S and M give a two-element array; with no filled rows the text is
    // ARRAY[]::text[], which PostgreSQL accepts because of the cast.
    auto arreglo = [this, &filas](int columna) -> QString {
        QStringList literales;
        for (const int fila : filas) literales << Convierte_Texto_SQL(Valor_Celda(columna, fila));
        return QStringLiteral("ARRAY[") + literales.join(QStringLiteral(", ")) + QStringLiteral("]::text[]");
    };
    Agrega_SQL(QStringLiteral("Select IN_Graba_Valores(p_codigo_empresa    => ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("                      , p_codigo_tipo_valor => ") + Literal_Padre());
    Agrega_SQL(QStringLiteral("                      , p_valores           => ") + arreglo(1));
    Agrega_SQL(QStringLiteral("                      , p_descripciones     => ") + arreglo(2));
    Agrega_SQL(QStringLiteral("                      , p_estados           => ") + arreglo(3));
    if (Ejecuta_SQL(QStringLiteral(");"))) return true;
    // A value typed twice is the usual cause: the cursor goes to its second row.
    int destino = filas.isEmpty() ? 1 : filas.front();
    QStringList vistos;
    // With S, M, S in rows 1 to 3 the loop stops at row 3. Without a repeat the cursor goes to the
    // first filled row, or to row 1 when there is none.
    for (const int fila : filas) {
        const QString codigo = Valor_Celda(1, fila);
        if (vistos.contains(codigo)) {
            destino = fila;
            break;
        }
        vistos << codigo;
    }
    Detalle->setFocus();
    Activa_Celda(Detalle, destino, 1);
    return false;
}
