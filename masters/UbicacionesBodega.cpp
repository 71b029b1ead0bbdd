#include "masters/UbicacionesBodega.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/ModoForma.h"
#include "frame/ui/Pestanas.h"
#include "frame/ui/Sistema.h"

#include <QLineEdit>
#include <QTabWidget>

UbicacionesBodega::UbicacionesBodega(QWidget* forma, QTabWidget* pestanas, const QString& titulo_marco, const QString& tabla,
                                     QLineEdit* bodega, const QStringList& columnas_lista)
    : QObject(forma), pestanas_(pestanas), tabla_(tabla), bodega_(bodega), columnas_lista_(columnas_lista)
{
    Pestana = pestanas->count();
    UBICACION = Nueva_Pagina_Grid(pestanas, QStringLiteral("Ubicaciones"), QStringLiteral("frmUBICACION"), titulo_marco,
                                  QStringLiteral("UBICACION"));
    Grid* grid = UBICACION;
    connect(grid, &Grid::Recibe_Foco, this, [grid] { Activa_Celda(grid, 1, 1); });
    connect(grid, &Grid::Avanza_Fin, this, [grid] { Mueve_Ultima_Fila(grid, 1, true); });
    connect(grid, &Grid::Tecla_Presionada, this, [grid](int& tecla) {
        if (grid->ActiveCol() == 1) Tecla_Mayuscula(tecla);
    });
    connect(grid, &Grid::Tecla_Abajo, this, [this, grid](int& tecla, int& shift) {
        if (Quita_Linea_Grid(grid, tecla, shift, [this] { return Del_Ubicacion(); }) && grid->MaxRows() == 0) grid->Asigna_MaxRows(1);
    });
    // A stored location keeps its code: retyping it deletes the location or opens a new row.
    connect(grid, &Grid::Modo_Edicion, this, [this, grid](int col, int fila, int modo, bool) {
        if (modo != 1 || col != 1 || Codigo_Celda(grid, 1, fila).isEmpty()) return;
        Reabre_Linea_Grid(grid, col, fila, [this] { return Del_Ubicacion(); });
    });
}

QString UbicacionesBodega::Condicion() const
{
    return QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral("   And CODIGO_BODEGA  = ")
        + Convierte_Texto_SQL(bodega_->text().trimmed());
}

void UbicacionesBodega::Define_Grid(const QString& seccion, void (*columnas_extra)())
{
    auto columna = [](const char* titulo, const char* ancho, const char* largo) {
        Define_Columna_Grid(QString::fromUtf8(titulo), QLatin1String(ancho), false, QStringLiteral("T"), false, QLatin1String(largo),
                            QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    };
    Total_Columnas_Grid = 0;
    columna("Código", "7.5", "10");
    columna("Descripción", "19.25", "80");
    columna("Código barras", "15", "30");
    if (columnas_extra) columnas_extra();
    const bool sin_borde = false, normal = false, reemplaza = true, con_tab = true, sin_encabezados = false, al_frente = true,
               flechas_salen = true;
    Configura_Grid(UBICACION, seccion, sin_borde, normal, reemplaza, con_tab, sin_encabezados, al_frente, flechas_salen, 0);
}

void UbicacionesBodega::Lee_Referencia()
{
    UBICACION->Asigna_MaxRows(0);
    UBICACION->Asigna_MaxRows(1);
    QString lista;
    for (const QString& c : columnas_lista_) lista += QStringLiteral(", ") + c;
    Agrega_SQL(QStringLiteral("Select CODIGO_UBICA, DESCRIPCION_UBICA, Rtrim(CODIGO_BARRAS)") + lista);
    Agrega_SQL(QStringLiteral("  From ") + tabla_);
    if (!Abre_Consulta(Condicion() + QStringLiteral(" Order By 1"))) return;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
        const int fila = UBICACION->MaxRows();
        for (int c = 1; c <= 3; ++c) UBICACION->Asigna_Texto(c, fila, Resultado_BD().Es_Nulo(c) ? QString() : Resultado_BD().Texto(c));
        for (int c = 4; c <= 3 + columnas_lista_.size(); ++c) Muestra_Codigo_Celda(UBICACION, Resultado_BD().Texto(c).trimmed(), c, fila);
        Agrega_Fila(UBICACION, true);
    }
}

bool UbicacionesBodega::Valida_Ubica()
{
    if (Modo_Forma_De(pestanas_) == 2) return true;
    QString requeridas = QStringLiteral("1,2,");
    for (int c = 4; c <= 3 + columnas_lista_.size(); ++c) requeridas += QString::number(c) + QLatin1Char(',');
    for (int fila = 1; fila <= UBICACION->MaxRows(); ++fila) {
        if (Es_Fila_Vacia(UBICACION, fila, true, 0, 0)) continue;
        if (Valida_Celdas(UBICACION, fila, requeridas, true, pestanas_, Pestana, true)) return false;
    }
    return true;
}

bool UbicacionesBodega::Graba_Ubica()
{
    if (Modo_Forma_De(pestanas_) == 2) return true;
    const QString bodega = Convierte_Texto_SQL(bodega_->text().trimmed());
    QString columnas, cambios;
    for (const QString& c : columnas_lista_) {
        columnas += QStringLiteral(", ") + c;
        cambios += QStringLiteral(", ") + c + QStringLiteral(" = Excluded.") + c;
    }
    for (int fila = 1; fila <= UBICACION->MaxRows(); ++fila) {
        if (Es_Fila_Vacia(UBICACION, fila, true, 0, 0)) continue;
        // Codes are read before ":"; the free texts are stored whole. Of two rows with one code,
        // the later one stays.
        QString valores = Convierte_Texto_SQL(Codigo_Celda(UBICACION, 1, fila).toUpper()) + QStringLiteral(", ")
            + Convierte_Texto_SQL(UBICACION->Celda_Texto(2, fila)) + QStringLiteral(", ")
            + Convierte_Texto_SQL(UBICACION->Celda_Texto(3, fila).trimmed());
        for (int c = 4; c <= 3 + columnas_lista_.size(); ++c)
            valores += QStringLiteral(", ") + Convierte_Texto_SQL(Codigo_Celda(UBICACION, c, fila));
        Agrega_SQL(QStringLiteral("Insert Into ") + tabla_
                   + QStringLiteral(" (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, CODIGO_BARRAS") + columnas
                   + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("Values (") + Literal_Empresa() + QStringLiteral(", ") + bodega + QStringLiteral(", ") + valores
                   + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA) Do Update"));
        if (!Ejecuta_SQL(QStringLiteral("   Set DESCRIPCION_UBICA = Excluded.DESCRIPCION_UBICA, CODIGO_BARRAS = Excluded.CODIGO_BARRAS")
                         + cambios)) {
            pestanas_->setCurrentIndex(Pestana);
            Activa_Celda(UBICACION, fila, 1);
            return false;
        }
    }
    return true;
}

bool UbicacionesBodega::Elimina_Ubica()
{
    if (Modo_Forma_De(pestanas_) != 2) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From ") + tabla_ + Condicion());
}

bool UbicacionesBodega::Del_Ubicacion()
{
    const QString ubicacion = Codigo_Celda(UBICACION, 1, UBICACION->ActiveRow()).toUpper();
    const QString condicion = Condicion() + QStringLiteral("   And CODIGO_UBICA   = ") + Convierte_Texto_SQL(ubicacion);
    if (!Existen_Registros(QStringLiteral("Select 1 From ") + tabla_ + condicion)) return true;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar la ubicación: ") + ubicacion + QLatin1Char('?'), false) != Boton_Si)
        return false;
    return Ejecuta_SQL(QStringLiteral("Delete From ") + tabla_ + condicion);
}

void UbicacionesBodega::Estaciona()
{
    UBICACION->Asigna_Col(0);
    UBICACION->Asigna_Row(1);
    UBICACION->Action(0);
}
