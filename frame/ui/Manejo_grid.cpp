#include "frame/ui/Manejo_grid.h"

#include "frame/db/Conexion.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/ModoForma.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>

#include <cmath>

std::vector<Columna_Grid> Columnas_Grid(1);
int Total_Columnas_Grid = 0;
QString Lista_Combo_Grid;

namespace {

// The numbers of a list such as "1,3,".
std::vector<int> Numeros_Lista(const QString& lista)
{
    std::vector<int> numeros;
    for (const QString& parte : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = parte.trimmed().toInt(&ok);
        if (ok) numeros.push_back(n);
    }
    return numeros;
}

// A number written as the definitions write it ("12.375", "" is 0).
double Numero_Grid(const QString& texto)
{
    bool ok = false;
    const double n = texto.trimmed().toDouble(&ok);
    return ok ? n : 0;
}

QString Texto_Ancho(double ancho)
{
    QString texto = QString::number(ancho, 'f', 3);
    while (texto.contains(QLatin1Char('.')) && (texto.endsWith(QLatin1Char('0')) || texto.endsWith(QLatin1Char('.'))))
        texto.chop(1);
    return texto;
}

QColor Fondo_Ventana() { return Convierte_Color_Grid(0x80000005LL); }
QColor Texto_Ventana() { return Convierte_Color_Grid(0x80000008LL); }

// The kind of cell a column definition asks for, with its settings.
void Aplica_Tipo(Grid* grid, int c, Columna_Grid& definicion)
{
    const QString tipo = definicion.Tipo.trimmed().toUpper();
    const long largo = std::lround(Numero_Grid(definicion.Largo));
    const QString nueves = largo > 0 ? QString(static_cast<int>(largo), QLatin1Char('9')) : QString();
    if (tipo == QLatin1String("K") && definicion.Largo != QLatin1String("0") && definicion.Largo != QLatin1String("1")) {
        Muestra_Error(QStringLiteral("El largo para el tipo CHECKBOX debe ser 0=Dos estados, 1=Tres estados, SE CAMBIO A "
                                     "DOS ESTADOS"));
        definicion.Largo = QStringLiteral("0");
    }
    const Columna_Grid d = definicion;
    grid->Cambia_Formato(Bloque::Columna(c), [&](Formato_Celda& f) {
        if (tipo == QLatin1String("L")) {
            f.tipo = Celda_Estatica;
            f.sombreada = d.Largo.trimmed().toUpper() == QLatin1String("3D");
        } else if (tipo == QLatin1String("T")) {
            f.tipo = Celda_Edicion;
            f.largo_maximo = static_cast<int>(largo);
        } else if (tipo == QLatin1String("N")) {
            f.tipo = Celda_Numero;
            f.digitos = static_cast<int>(largo);
            f.decimales = static_cast<int>(std::lround(Numero_Grid(d.Decimales)));
            f.minimo = d.Negativos ? (nueves.isEmpty() ? QString() : QLatin1Char('-') + nueves) : QStringLiteral("0");
            f.maximo = largo == 10 && f.decimales == 0 && !d.Negativos ? QStringLiteral("2147483647") : nueves;
            f.separador_miles = d.Separador_Miles;
        } else if (tipo == QLatin1String("F")) {
            f.tipo = Celda_Fecha;
            f.dia_primero = Formato_Fecha.left(1).toUpper() == QLatin1String("D");
        } else if (tipo == QLatin1String("B")) {
            f.tipo = Celda_Boton;
        } else if (tipo == QLatin1String("C")) {
            f.tipo = Celda_Combo;
            if (!d.Ancho_Combo.trimmed().isEmpty()) f.ancho_combo = Numero_Grid(d.Ancho_Combo);
            f.combo_editable = d.Combo_Editable;
        } else if (tipo == QLatin1String("K")) {
            f.tipo = Celda_Casilla;
            f.tres_estados = d.Largo == QLatin1String("1");
        } else if (tipo == QLatin1String("H")) {
            f.tipo = Celda_Hora;
        } else if (tipo == QLatin1String("M")) {
            f.tipo = Celda_Mascara;
            f.mascara = d.Largo;
        } else if (tipo == QLatin1String("P")) {
            f.tipo = Celda_Imagen;
        }
        if (!d.Alineacion.trimmed().isEmpty()) f.alineacion = d.Alineacion.trimmed().toInt();
        f.bloqueada = d.Bloqueada;
        f.fondo = d.Color_Fondo != 0 ? Convierte_Color_Grid(d.Color_Fondo) : Fondo_Ventana();
        f.clave = d.Clave;
    });
}

}  // namespace

void Define_Columna_Grid(const QString& titulo, const QString& ancho, bool subrayado, const QString& tipo,
                         bool negativos, const QString& largo, const QString& decimales, bool oculta, bool bloqueada,
                         const QString& alineacion, const QString& ancho_combo, bool combo_editable,
                         bool separador_miles, qint64 color_fondo, bool clave)
{
    ++Total_Columnas_Grid;
    // The list keeps what it holds beyond the new count; the new entry is overwritten.
    if (static_cast<int>(Columnas_Grid.size()) <= Total_Columnas_Grid)
        Columnas_Grid.resize(static_cast<size_t>(Total_Columnas_Grid) + 1);
    Columnas_Grid[static_cast<size_t>(Total_Columnas_Grid)] =
        Columna_Grid{titulo, ancho, subrayado, tipo, negativos, largo, decimales, oculta, bloqueada,
                     alineacion, ancho_combo, combo_editable, separador_miles, color_fondo, clave};
}

void Define_Columnas_Grid(std::initializer_list<Definicion_Columna> columnas)
{
    for (const Definicion_Columna& c : columnas)
        Define_Columna_Grid(QString::fromUtf8(c.titulo), QLatin1String(c.ancho), false, QLatin1String(c.tipo), false, QLatin1String(c.largo),
                            QLatin1String(c.decimales), c.oculta, c.bloqueada, {}, {}, false, false, 0, false);
}

void Cambia_Titulo_Columna(int columna, const QString& titulo, const QString& sufijo)
{
    if (columna < 1 || columna >= static_cast<int>(Columnas_Grid.size())) return;
    Columna_Grid& c = Columnas_Grid[static_cast<size_t>(columna)];
    if (!titulo.isEmpty()) c.Titulo = titulo;
    if (!sufijo.isEmpty()) c.Titulo += sufijo;
}

void Configura_Grid(Grid* grid, const QString& seccion, bool borde, bool negrita, bool reemplaza_al_editar,
                    bool procesa_tab, bool encabezados_fila, bool al_frente, bool flechas_salen, int estilo_fondo)
{
    // The back-colour style only chose how the original grid blended its colours; ours has one look.
    Q_UNUSED(estilo_fondo);
    grid->Asigna_Borde(borde);
    QFont letra = grid->font();
    letra.setBold(negrita);
    grid->setFont(letra);
    if (grid->Encabezados_Columna_Visibles()) grid->Asigna_Alto_Fila(0, 14);

    grid->Asigna_MaxCols(Total_Columnas_Grid);
    grid->Asigna_MaxRows(1);
    Asigna_Colores_Grid(grid);
    grid->Asigna_Reemplaza_Al_Editar(reemplaza_al_editar);
    grid->Asigna_Procesa_Tab(procesa_tab);
    grid->Muestra_Encabezados_Fila(encabezados_fila);
    grid->Asigna_Flechas_Salen(flechas_salen);
    if (al_frente) grid->raise();

    Restaura_Anchos_Grid(grid, seccion);
    const bool anchos_de_diseno = grid->Tag() == QLatin1String("-1");
    for (int c = 1; c <= Total_Columnas_Grid; ++c) {
        Columna_Grid& definicion = Columnas_Grid[static_cast<size_t>(c)];
        grid->Oculta_Columna(c, false);
        grid->Asigna_Texto(c, 0, definicion.Titulo);
        grid->Subraya_Titulo(c, definicion.Subrayado);
        if (anchos_de_diseno) grid->Asigna_Ancho_Columna(c, Numero_Grid(definicion.Ancho));
        Aplica_Tipo(grid, c, definicion);
        grid->Oculta_Columna(c, definicion.Oculta);
    }
    grid->Asigna_MaxCols(Total_Columnas_Grid);
}

void Asigna_Colores_Grid(Grid* grid)
{
    // The area beyond the last row and column shows the button face, as the original grid did.
    QPalette paleta = grid->viewport()->palette();
    paleta.setColor(QPalette::Base, Convierte_Color_Grid(0x8000000FLL));
    grid->viewport()->setPalette(paleta);
    grid->Asigna_Color_Fondo(Bloque::Todo(), Fondo_Ventana());
    grid->Asigna_Color_Texto(Bloque::Todo(), Texto_Ventana());
}

void Restaura_Anchos_Grid(Grid* grid, const QString& seccion)
{
    bool alguno = false;
    for (int i = 1; i <= grid->MaxCols(); ++i) {
        const QString valor = Lee_Configuracion(seccion, QStringLiteral("Columna") + QString::number(i), QStringLiteral("-1"));
        if (valor == QLatin1String("-1") || valor.isEmpty()) break;
        alguno = true;
        grid->Asigna_Tag(QString());
        // A value that is not a number is skipped, as a failed step is.
        bool ok = false;
        const double ancho = valor.trimmed().toDouble(&ok);
        if (ok) grid->Asigna_Ancho_Columna(i, ancho);
    }
    if (!alguno) grid->Asigna_Tag(QStringLiteral("-1"));
}

void Guarda_Anchos_Grid(Grid* grid, const QString& seccion, bool actual)
{
    for (int i = 1; i <= grid->MaxCols(); ++i) {
        double ancho = grid->Ancho_Columna(i);
        // A column dragged shut (or hidden) would never come back; it is saved narrow but visible.
        if (ancho == 0 && !actual) ancho = 3;
        Guarda_Configuracion(seccion, QStringLiteral("Columna") + QString::number(i), Texto_Ancho(ancho));
    }
}

void Limpia_Grid(Grid* grid)
{
    grid->Asigna_MaxRows(0);
    grid->Asigna_MaxRows(1);
    grid->Asigna_Col(1);
    grid->Asigna_Row(1);
    grid->Action(0);
}

void Agrega_Fila(Grid* grid, bool restablece_colores)
{
    grid->Asigna_MaxRows(grid->MaxRows() + 1);
    const int fila = grid->MaxRows();
    for (int c = 1; c <= grid->MaxCols(); ++c) {
        if (restablece_colores) {
            grid->Asigna_Color_Fondo(Bloque::Celda(c, fila), Fondo_Ventana());
            grid->Asigna_Color_Texto(Bloque::Celda(c, fila), Texto_Ventana());
        }
        switch (grid->Tipo(c, fila)) {
        case Celda_Combo: grid->Selecciona_Item_Combo(c, fila, -1); break;
        case Celda_Casilla: grid->Asigna_Valor_Casilla(c, fila, 0); break;
        case Celda_Imagen: break;
        default: grid->Asigna_Texto(c, fila, QString());
        }
    }
}

void Mueve_Ultima_Fila(Grid* grid, int columna, bool restablece_colores)
{
    const int modo = Modo_Forma_De(grid);
    if (modo == 4 || modo == 2) return;
    if (grid->ActiveRow() == grid->MaxRows()) Agrega_Fila(grid, restablece_colores);
    grid->Asigna_Row(grid->MaxRows());
    grid->Asigna_Col(columna == 0 ? 1 : columna);
    grid->Action(0);
    grid->setFocus();
}

void Activa_Celda(Grid* grid, int fila, int columna)
{
    grid->Asigna_Col(columna == -1 ? 1 : columna);
    grid->Asigna_Row(fila);
    grid->Action(0);
    if (grid->isEnabled()) grid->setFocus();
}

bool Es_Fila_Vacia(Grid* grid, int fila, bool recortado, int desde_columna, int hasta_columna)
{
    if (desde_columna <= 0) desde_columna = 1;
    if (hasta_columna <= 0) hasta_columna = grid->MaxCols();
    for (int c = desde_columna; c <= hasta_columna; ++c) {
        const QString texto = grid->Celda_Texto(c, fila);
        if (!(recortado ? texto.trimmed() : texto).isEmpty()) return false;
    }
    return true;
}

bool Valida_Celdas(Grid* grid, int fila, const QString& columnas, bool recortado, QTabWidget* pestanas, int pestana,
                   bool ir_a_celda)
{
    for (const int c : Numeros_Lista(columnas)) {
        const QString texto = grid->Celda_Texto(c, fila);
        if (!(recortado ? texto.trimmed() : texto).isEmpty()) continue;
        Muestra_Error(QStringLiteral("No puede dejar de ingresar valor en: ") + grid->Celda_Texto(c, 0).toUpper());
        if (pestanas && pestana >= 0 && pestana < pestanas->count()) pestanas->setCurrentIndex(pestana);
        QApplication::processEvents();
        grid->setFocus();
        if (ir_a_celda) {
            grid->Asigna_Row(fila);
            grid->Asigna_Col(c);
            grid->Action(0);
        }
        return true;
    }
    return false;
}

void Bloquea_Grid(Grid* grid, bool bloquear, const QString& columnas, const QString& filas)
{
    // The whole grid, the rows added later included: the forms lock it in query and delete modes.
    grid->Bloquea(Bloque::Todo(), bloquear);
    for (const int c : Numeros_Lista(columnas)) grid->Bloquea(Bloque{c, 1, c, -1}, true);
    for (const int f : Numeros_Lista(filas)) grid->Bloquea(Bloque{1, f, -1, f}, true);
}

void Limpia_Lista_Combo() { Lista_Combo_Grid.clear(); }

void Agrega_Item_Combo(const QString& codigo, const QString& descripcion, QString& separador)
{
    if (separador.isEmpty()) separador = QStringLiteral(":");
    if (!Lista_Combo_Grid.trimmed().isEmpty()) Lista_Combo_Grid += QLatin1Char('\t');
    Lista_Combo_Grid += codigo + separador.trimmed() + QLatin1Char(' ') + descripcion;
}

void Agrega_Item_Combo(const QString& codigo, const QString& descripcion)
{
    QString separador;
    Agrega_Item_Combo(codigo, descripcion, separador);
}

void Asigna_Lista_Combo(Grid* grid, int columna, bool todas_las_filas, int fila, bool vacia)
{
    const Bloque bloque = todas_las_filas ? Bloque::Columna(columna) : Bloque::Celda(columna, fila);
    const QStringList lista =
        vacia || Lista_Combo_Grid.isEmpty() ? QStringList() : Lista_Combo_Grid.split(QLatin1Char('\t'));
    grid->Asigna_Lista(bloque, lista);
}

void Llena_Combo_Consulta(QComboBox* combo, const QString& separador)
{
    combo->clear();
    if (!Abre_Consulta(QString())) return;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
        combo->addItem(Formatea_Campo(1) + separador + QLatin1Char(' ') + Formatea_Campo(2));
}

void Llena_Combo_Consulta(Grid* grid, int columna, bool todas_las_filas)
{
    Limpia_Lista_Combo();
    if (!Abre_Consulta(QString())) return;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) Agrega_Item_Combo(Formatea_Campo(1), Formatea_Campo(2));
    Asigna_Lista_Combo(grid, columna, todas_las_filas, 0, false);
}

QString Extrae_Codigo_Celda(Grid* grid, int columna, int fila, QString& separador)
{
    if (separador.trimmed().isEmpty()) separador = QStringLiteral(":");
    grid->Asigna_Col(columna);
    grid->Asigna_Row(fila);
    const QString texto = grid->Celda_Texto(columna, fila);
    // Only a drop-down cell holds "code: description"; free text is read whole.
    if (grid->Tipo(columna, fila) != Celda_Combo) return texto;
    const int posicion = static_cast<int>(texto.indexOf(separador));
    return posicion < 0 ? texto : texto.left(posicion);
}

QString Extrae_Codigo_Celda(Grid* grid, int columna, int fila)
{
    QString separador;
    return Extrae_Codigo_Celda(grid, columna, fila, separador);
}

void Selecciona_Combo_Celda(Grid* grid, const QString& texto, int columna, int fila)
{
    grid->Asigna_Col(columna);
    grid->Asigna_Row(fila);
    const QStringList items = grid->Lista_Combo(columna, fila);
    if (!texto.trimmed().isEmpty()) {
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i).startsWith(texto, Qt::CaseSensitive)) {
                grid->Selecciona_Item_Combo(columna, fila, i);
                return;
            }
        }
    }
    const Formato_Celda f = grid->Formato(columna, fila);
    if (f.tipo == Celda_Combo) grid->Selecciona_Item_Combo(columna, fila, -1);
    const bool acepta_texto = f.tipo == Celda_Combo ? f.combo_editable : f.tipo != Celda_Imagen;
    if (acepta_texto) grid->Asigna_Texto(columna, fila, texto);
}

bool Quita_Linea_Grid(Grid* grid, int& tecla, int& shift, const std::function<bool()>& elimina)
{
    const int modo = Modo_Forma_De(grid);
    if (modo == 4 || tecla != Tecla_Suprimir || shift != 1) return false;
    if (modo != 1 && !elimina()) {
        grid->setFocus();
        return false;
    }
    tecla = 0;
    shift = 0;
    grid->Asigna_Row(grid->ActiveRow());
    grid->Action(5);
    grid->setFocus();
    return true;
}

void Reabre_Linea_Grid(Grid* grid, int columna, int fila, const std::function<bool()>& elimina)
{
    grid->Asigna_Row(fila);
    grid->Asigna_Col(columna);
    grid->Activa(columna, fila);
    if (!elimina()) {
        grid->Asigna_MaxRows(grid->MaxRows() + 1);
        grid->Asigna_Row(fila);
        grid->Action(7);
    }
    grid->setFocus();
}

bool Borra_Linea_Guardada(const QString& tabla, const QString& condicion, const QString& pregunta)
{
    if (!Existen_Registros(QStringLiteral("Select 1 from ") + tabla + condicion)) return true;
    if (Muestra_Confirmacion(pregunta, false) != Boton_Si) return false;
    return Ejecuta_SQL(QStringLiteral("Delete From ") + tabla + condicion);
}
