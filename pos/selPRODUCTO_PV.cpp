#include "pos/selPRODUCTO_PV.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <tuple>

struct selPRODUCTO_PV::Privado {
    QLineEdit* CODIGO_PRODUCTO = nullptr;
    QLineEdit* DECIMALES_CANTIDAD = nullptr;
    QLineEdit* DECIMALES_PRECIO = nullptr;
    QComboBox* EXENTO_IVA = nullptr;
    QLineEdit* DESCUENTO_PRODUCTO = nullptr;
    QComboBox* TIPO_PRODUCTO = nullptr;

    QString Literal_Producto() const { return Convierte_Texto_SQL(CODIGO_PRODUCTO->text()); }
    QString Condicion() const
    {
        return QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa() + QStringLiteral("   And CODIGO_PRODUCTO = ")
            + Literal_Producto();
    }
};

selPRODUCTO_PV::selPRODUCTO_PV(QWidget* parent)
    : FormaCatalogoLineas(QStringLiteral("selPRODUCTO_PV"), QStringLiteral("Productos"), parent), d(std::make_unique<Privado>())
{
    // The main window decides which store users reach the store's catalogues.
    Derecho_Forma.clear();
    resize(Pixeles(9300), Pixeles(7290));
    Mantenimiento->resize(Pixeles(4635), Pixeles(5955));
    d->CODIGO_PRODUCTO = Agrega_Clave(QStringLiteral("CODIGO_PRODUCTO"), QStringLiteral("Código :"), 30);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_PRODUCTO"), QStringLiteral("Descripción :"), 80, true);

    auto [izquierda, derecha] = Agrega_Fila_Doble(1965, 2415);
    Campos_En(izquierda);
    Agrega_Texto(QStringLiteral("CODIGO_BARRAS"), QStringLiteral("Código de barras :"), 30, false);
    Campos_En(derecha);
    Agrega_Texto(QStringLiteral("COD_PRODUCTO_PROVEEDOR"), QStringLiteral("Código del proveedor :"), 30, false);

    // Digits only, 255 at most; an empty box stays empty, so that it is asked for.
    Opciones_Numero decimales;
    decimales.es_byte = true;
    decimales.conserva_vacio = true;
    std::tie(izquierda, derecha) = Agrega_Fila_Doble(1965, 2415);
    Campos_En(izquierda);
    d->DECIMALES_CANTIDAD =
        Agrega_Numero(QStringLiteral("DECIMALES_CANTIDAD"), QStringLiteral("Decimales en cantidad :"), 3, decimales, true);
    Campos_En(derecha);
    d->DECIMALES_PRECIO =
        Agrega_Numero(QStringLiteral("DECIMALES_PRECIO"), QStringLiteral("Decimales en precio :"), 3, decimales, true);

    std::tie(izquierda, derecha) = Agrega_Fila_Doble(1995, 2415);
    Campos_En(izquierda);
    d->EXENTO_IVA = Agrega_Combo(QStringLiteral("EXENTO_IVA"), QStringLiteral("Exento de I.V.A. :"),
                                 {QStringLiteral("S: Si es exento"), QStringLiteral("N: No es exento")}, false);
    Campos_En(derecha);
    // Two decimals at most, so 99.99 in five characters; shown with two decimals on leaving.
    Opciones_Numero descuento;
    descuento.decimales = 2;
    descuento.miles = true;
    d->DESCUENTO_PRODUCTO =
        Agrega_Numero(QStringLiteral("DESCUENTO_PRODUCTO"), QStringLiteral("% Descuento :"), 5, descuento, true);

    std::tie(izquierda, derecha) = Agrega_Fila_Doble(1995, 2415);
    Campos_En(izquierda);
    d->TIPO_PRODUCTO = Agrega_Combo(QStringLiteral("TIPO_PRODUCTO"), QStringLiteral("Naturaleza :"),
                                    {QStringLiteral("P: Producto"), QStringLiteral("S: Servicio")}, true);
    Campos_En(nullptr);

    UM = Agrega_Lineas(QStringLiteral("UM"), QStringLiteral("frmUM"), QStringLiteral("Unidades de medida"), 1635);
    frmUM = Marco_Lineas();
}

selPRODUCTO_PV::~selPRODUCTO_PV() = default;

void selPRODUCTO_PV::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("PV_PRODUCTO");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("Rtrim(CODIGO_PRODUCTO)"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_PRODUCTO"), QStringLiteral("Descripción"), 4185, 0, c, 80, 0);
    Define_Columna(QStringLiteral("Rtrim(CODIGO_BARRAS)"), QStringLiteral("Cod. Barras"), 1755, 0, c, 80, 0);
    Define_Columna(QStringLiteral("Rtrim(COD_PRODUCTO_PROVEEDOR)"), QStringLiteral("Cod. Proveedor"), 1320, 0, c, 80, 0);
    Define_Columna(QStringLiteral("DECIMALES_CANTIDAD"), QStringLiteral("Dec. Cantidad"), 1125, 1, c, 3, 0);
    Define_Columna(QStringLiteral("DECIMALES_PRECIO"), QStringLiteral("Dec. Precio"), 1125, 1, c, 3, 0);
    Define_Columna(QStringLiteral("case EXENTO_IVA when 'S' then 'Si' else 'No' end"), QStringLiteral("Exento"), 690, 0, c, 80,
                   0);
    Define_Columna(QStringLiteral("DESCUENTO_PRODUCTO"), QStringLiteral("% Descuento"), 1125, 1, QStringLiteral("N"), 6, 3);
    Define_Columna(QStringLiteral("case TIPO_PRODUCTO When 'P' then 'Producto' else 'Servicio' end"), QStringLiteral("Naturaleza"),
                   800, 0, c, 25, 0);
    Orden_Lista = QStringLiteral("1");
}

void selPRODUCTO_PV::Llena_Combos() { Define_Grid(); }

void selPRODUCTO_PV::Define_Grid()
{
    Total_Columnas_Grid = 0;
    const QString t = QStringLiteral("T"), cero = QStringLiteral("0");
    Define_Columna_Grid(QStringLiteral("Código"), QStringLiteral("5"), false, t, false, QStringLiteral("5"), cero, false, false,
                        {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Descripción"), QStringLiteral("12"), false, t, false, QStringLiteral("80"), cero, false,
                        false, {}, {}, false, false, 0, false);
    // Stock units in one unit of this measure: ten whole digits and five decimals, never negative.
    // Wide enough for a factor with its five decimals.
    Define_Columna_Grid(QStringLiteral("Factor"), QStringLiteral("10"), false, QStringLiteral("N"), false, QStringLiteral("10"),
                        QStringLiteral("5"), false, false, {}, {}, false, false, 0, false);
    const bool borde = false, negrita = false, reemplaza = true, con_tab = true, encabezados_fila = false, al_frente = true,
               flechas_salen = true;
    Configura_Grid(UM, objectName(), borde, negrita, reemplaza, con_tab, encabezados_fila, al_frente, flechas_salen, 0);
}

void selPRODUCTO_PV::Habilita_Campos()
{
    FormaCatalogoLineas::Habilita_Campos();
    // The decimals and the nature follow only the frame (in query mode the template disables every field).
    for (QWidget* campo : {static_cast<QWidget*>(d->DECIMALES_CANTIDAD), static_cast<QWidget*>(d->DECIMALES_PRECIO),
                           static_cast<QWidget*>(d->TIPO_PRODUCTO)})
        campo->setEnabled(true);
}

void selPRODUCTO_PV::Limpiar()
{
    const QString cantidad = d->DECIMALES_CANTIDAD->text(), precio = d->DECIMALES_PRECIO->text();
    const int tipo = d->TIPO_PRODUCTO->currentIndex();
    FormaCatalogoLineas::Limpiar();
    d->DECIMALES_CANTIDAD->setText(cantidad);
    d->DECIMALES_PRECIO->setText(precio);
    d->TIPO_PRODUCTO->setCurrentIndex(tipo);
    Selecciona_Combo(d->EXENTO_IVA, QStringLiteral("N"), true);
    d->DESCUENTO_PRODUCTO->setText(QStringLiteral("0.000"));
}

void selPRODUCTO_PV::Registros_ItemClick(ItemLista* item)
{
    FormaCatalogoLineas::Registros_ItemClick(item);
    if (!item || Registros->Total_Filas() == 0) return;
    // The list shows "Si"/"No" and "Producto"/"Servicio": their first letter is the code.
    Selecciona_Combo(d->EXENTO_IVA, ListaRegistros::Celda(item, 7).left(1), true);
    Selecciona_Combo(d->TIPO_PRODUCTO, ListaRegistros::Celda(item, 9).left(1), true);
}

// ---------------------------------------------------------------------------------------------
// Units

void selPRODUCTO_PV::Lee_Lineas()
{
    UM->Asigna_MaxRows(0);
    UM->Asigna_MaxRows(1);
    Agrega_SQL(QStringLiteral("Select rtrim(CODIGO_UM)"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_UM"));
    Agrega_SQL(QStringLiteral("     , FACTOR_CONVERSION"));
    Agrega_SQL(QStringLiteral("  From PV_PRODUCTO_UM"));
    Agrega_SQL(d->Condicion());
    // The stock unit (factor 1) usually first.
    for (const QStringList& unidad : Lee_Filas(QStringLiteral(" Order By FACTOR_CONVERSION, CODIGO_UM"))) {
        const int fila = UM->MaxRows();
        for (int col = 1; col <= 3; ++col) UM->Asigna_Texto(col, fila, unidad.value(col - 1));
        Agrega_Fila(UM, true);
    }
}

bool selPRODUCTO_PV::Graba_Lineas()
{
    if (Modo_Forma == 2) return true;
    return Graba_Filas(QStringLiteral("1,2,3,"), [this](int fila) {
        // The code is what comes before a colon; the description is free text, stored whole.
        const QString unidad = Codigo_Item(UM->Celda_Texto(1, fila)).toUpper();
        Agrega_SQL(QStringLiteral("Insert Into PV_PRODUCTO_UM"));
        Agrega_SQL(QStringLiteral("     ( CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION )"));
        Agrega_SQL(QStringLiteral("Values(") + Literal_Empresa() + QStringLiteral(", ") + d->Literal_Producto()
                   + QStringLiteral(", ") + Convierte_Texto_SQL(unidad) + QStringLiteral(", ")
                   + Convierte_Texto_SQL(UM->Celda_Texto(2, fila)) + QStringLiteral(", ")
                   + Convierte_Numero_SQL(UM->Celda_Texto(3, fila)) + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM) Do Update"));
        return Ejecuta_SQL(
            QStringLiteral("   Set DESCRIPCION_UM = Excluded.DESCRIPCION_UM, FACTOR_CONVERSION = Excluded.FACTOR_CONVERSION"));
    });
}

bool selPRODUCTO_PV::Elimina_Lineas()
{
    if (Modo_Forma != 2) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From PV_PRODUCTO_UM") + d->Condicion());
}

bool selPRODUCTO_PV::Borra_Linea()
{
    const QString unidad = Codigo_Celda(UM, 1, UM->ActiveRow());
    return Borra_Linea_Guardada(QStringLiteral("PV_PRODUCTO_UM"),
                                d->Condicion() + QStringLiteral(" And CODIGO_UM       = ") + Convierte_Texto_SQL(unidad),
                                QStringLiteral("Está seguro de eliminar la unidad de medida: ") + unidad + QLatin1Char('?'));
}
