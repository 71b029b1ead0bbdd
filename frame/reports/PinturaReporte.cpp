/*
 * Turns a report's template and rows into pages of text cells, and shows those pages as a preview,
 * plain text or drawing. Compone evaluates the bands into blocks of lines, spreads the blocks over
 * pages, and last fills in page headers, footers and page numbers; Texto and Dibuja then read the
 * stored pages without touching the data again, so Compone must have run first. Positions are
 * counted in character columns and lines, which Dibuja converts to device units. The functions at
 * the end choose where a printing goes: a fixed PDF file, the printer, or a new PDF file in the
 * printings' folder.
 */
#include "frame/reports/PinturaReporte.h"

#include "frame/db/Decimal.h"
#include "frame/db/Entorno.h"
#include "frame/db/Literales.h"
#include "frame/reports/MotorReporte.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/FormaPrincipal.h"
#include "frame/ui/Sistema.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// A new file of the folder named after the printing and the moment: one printing never overwrites
// another, and the title never leaves the folder.
QString Archivo_Nuevo_En(const QString& carpeta, const QString& titulo)
{
    // Letters of any alphabet, digits, underscores, spaces, dots and hyphens stay; any other
    // character becomes an underscore, so "Ventas 1/2" gives "Ventas 1_2" and a slash cannot point
    // to another folder. Leading dots are dropped afterwards, which rules out hidden files.
    QString nombre = titulo.simplified();
    nombre.replace(QRegularExpression(QStringLiteral("[^\\w .-]"), QRegularExpression::UseUnicodePropertiesOption),
                   QStringLiteral("_"));
    while (nombre.startsWith(QLatin1Char('.'))) nombre.remove(0, 1);
    if (nombre.isEmpty()) nombre = QStringLiteral("Impresión");
    // The title is cut to 80 characters before the time is added, so a long title never pushes the
    // time out of the name.
    nombre = nombre.left(80) + QLatin1Char(' ') + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    const QDir dir(carpeta);
    QString archivo = dir.filePath(nombre + QStringLiteral(".pdf"));
    // Two printings with the same title in the same second differ by a suffix: the second gets "
    // (2)", the third " (3)".
    for (int n = 2; QFileInfo::exists(archivo); ++n) archivo = dir.filePath(nombre + QStringLiteral(" (%1).pdf").arg(n));
    return archivo;
}

// The closing message of a printing kept as a PDF file: which file, and why when no printer was there.
void Avisa_Impresion_PDF(const QString& archivo, bool sin_impresora)
{
    Muestra_Aviso((sin_impresora ? QStringLiteral("La impresora no está disponible (Online): la impresión se guardó como PDF en el archivo ")
                                 : QStringLiteral("La impresión se guardó como PDF en el archivo "))
                  + archivo);
}

// Qt's print dialog offers to print to a PDF file in the home folder; it starts on a new file of
// the printings' folder instead, where a printing without printer goes too.
void Prepara_Dialogo_Impresion(QPrintDialog& dialogo, const QString& titulo)
{
    // The field is looked up by the object name Qt gives it inside its own dialog. Where the
    // dialog has no such field, it is left as Qt made it.
    auto* archivo = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!archivo) return;
    const QString carpeta = Carpeta_Impresion_PDF();
    // Without the folder the dialog refuses the file; the home folder stays then.
    if (QDir().mkpath(carpeta)) archivo->setText(Archivo_Nuevo_En(carpeta, titulo));
}

}  // namespace

namespace motor_reporte {

// One band evaluated for its rows, waiting to be placed on a page. salto_antes asks for a new page
// before it, con_siguiente for staying together with the next block that has lines. fila is the
// row it shows, -1 for none, and detalle tells whether that row counts in the page's own totals.
struct BloqueSeccion {
    std::vector<LineaSalida> lineas;
    bool salto_antes = false;
    bool con_siguiente = false;
    int fila = -1;
    bool detalle = false;
};

// Cuts or pads the text to exactly ancho characters, which lets Texto overwrite a cell's place
// without shifting the rest of the line. "abc" in 6 columns becomes three blanks and "abc" when
// right-aligned; centred, the odd blank goes to the right: one before, two after.
QString Alinea(const QString& texto, int ancho, Qt::Alignment alineacion)
{
    const QString t = texto.left(ancho);
    const int libre = ancho - static_cast<int>(t.size());
    if (alineacion & Qt::AlignRight) return QString(libre, QLatin1Char(' ')) + t;
    if (alineacion & Qt::AlignHCenter) return QString(libre / 2, QLatin1Char(' ')) + t + QString(libre - libre / 2, QLatin1Char(' '));
    return t + QString(libre, QLatin1Char(' '));
}

// Only numbers take a numeric format. Dates follow the user's date format, and a date-time shows
// its time only under the format "fecha_hora": the first 10 characters of the ISO text are the
// date, and the 8 from position 11 are the time.
QString Formatea_Formula(const ValorReporte& v, const QString& formato)
{
    switch (v.tipo) {
    case ValorReporte::Tipo::Nulo: return {};
    case ValorReporte::Tipo::Numero: return formato.isEmpty() ? v.texto : Formatea_Texto_Numero(v.texto, formato);
    case ValorReporte::Tipo::Logico: return v.texto == QLatin1String("true") ? QStringLiteral("True") : QStringLiteral("False");
    case ValorReporte::Tipo::Fecha: return Formatea_Fecha_Usuario(QDate::fromString(v.texto, Qt::ISODate));
    case ValorReporte::Tipo::Fecha_Hora: {
        QString r = Formatea_Fecha_Usuario(QDate::fromString(v.texto.left(10), Qt::ISODate));
        if (formato == QLatin1String("fecha_hora")) r += QLatin1Char(' ') + v.texto.mid(11, 8);
        return r;
    }
    default: return v.texto;
    }
}

// A band's lines for the rows of a, with what its conditions hide left out.
std::vector<LineaSalida> Evalua(const PlantillaReporte& plantilla, DatosReporte& datos, const Banda* banda, const Ambito& a)
{
    std::vector<LineaSalida> salida;
    // A missing or hidden band yields no lines at all, so it takes no room on the page.
    if (!banda || datos.Oculto(banda->oculta)) return salida;
    size_t necesarias = 0;
    for (const Linea& l : banda->lineas) {
        // A hidden line closes up and the lines below it move up, whereas a hidden element further
        // down just leaves its columns blank.
        if (datos.Oculto(l.oculta)) continue;
        LineaSalida linea;
        for (const Elemento& e : l.elementos) {
            if (datos.Oculto(e.oculto)) continue;
            Celda c;
            c.col = e.col;
            c.ancho = e.ancho;
            c.alineacion = e.alineacion;
            c.negrita = e.negrita;
            switch (e.tipo) {
            case Elemento::Tipo::Texto: c.texto = e.valor; break;
            case Elemento::Tipo::Campo: c.texto = datos.Formatea(a.fila, datos.Indice(e.valor), e.formato); break;
            case Elemento::Tipo::Formula: c.texto = Formatea_Formula(datos.Formula(e.valor), e.formato); break;
            case Elemento::Tipo::Suma: {
                const QString total = datos.Suma_Columna(a, datos.Indice(e.valor));
                c.texto = e.formato.isEmpty() ? total : Formatea_Texto_Numero(total, e.formato);
                break;
            }
            case Elemento::Tipo::Porcentaje: {
                // 100 times the part over the whole, exact; nothing when the whole is zero.
                Decimal parte, todo;
                // The text stays empty when either sum cannot be read as a decimal, as well as for
                // a zero whole.
                if (Lee_Decimal(datos.Suma_Columna(a, datos.Indice(e.valor)), parte)
                    && Lee_Decimal(datos.Suma_Columna(a, datos.Indice(e.divisor)), todo) && !Es_Cero(todo)) {
                    // Multiplying by 100 is done on the digits, by moving two of them from the
                    // fraction to the integer part. For 1 over 8 the quotient 0.125 becomes "012"
                    // and "5"; the leading zero goes, leaving 12.5. The pattern spares the last
                    // digit, so "000" ends as "0".
                    Decimal q = Divide_Decimal(parte, todo, 12);
                    q.entero = QString(q.entero + q.fraccion.left(2)).remove(QRegularExpression(QStringLiteral("^0+(?=\\d)")));
                    q.fraccion = q.fraccion.mid(2);
                    // Without a format the result is rounded to two decimals; with one, the
                    // unrounded digits go to the formatter, which avoids rounding twice.
                    c.texto = e.formato.isEmpty() ? Texto_Decimal(Redondea(q, 2)) : Formatea_Texto_Numero(Texto_Decimal(q), e.formato);
                }
                break;
            }
            // Rows 3 to 7 count as 5. The empty range 0 to -1 gives 0.
            case Elemento::Tipo::Cuenta: c.texto = QString::number(std::max(0, a.hasta - std::max(a.desde, 0) + 1)); break;
            // The page a line falls on is unknown while bands are evaluated, so page number and
            // page count leave a mark that Compone replaces once the pages are made.
            case Elemento::Tipo::Pagina: c.marca = Celda::Marca::Pagina; break;
            case Elemento::Tipo::Paginas: c.marca = Celda::Marca::Paginas; break;
            case Elemento::Tipo::Fecha_Impresion: {
                const QDateTime ahora = QDateTime::currentDateTime();
                c.texto = Formatea_Fecha_Usuario(ahora.date());
                if (e.formato == QLatin1String("fecha_hora")) c.texto += QLatin1Char(' ') + ahora.toString(QStringLiteral("HH:mm:ss"));
                break;
            }
            case Elemento::Tipo::Imagen:
                c.es_imagen = true;
                c.alto = e.alto;
                c.imagen = datos.Carga_Imagen(*plantilla.Imagen(e.valor), a.fila);
                // The name in brackets stands for the picture in the plain text; Dibuja paints the
                // image and ignores this text. A picture that could not be loaded leaves both
                // blank.
                if (!c.imagen.isNull()) c.texto = QLatin1Char('[') + e.valor + QLatin1Char(']');
                // The current line is not in salida yet, so its size is this line's index: a
                // picture 5 lines high on the third line needs 2 + 5 = 7 lines.
                necesarias = std::max(necesarias, salida.size() + static_cast<size_t>(e.alto));
                break;
            case Elemento::Tipo::Raya:
                c.raya = true;
                // The dashes serve the plain text; on a device the raya flag draws a real line
                // instead.
                c.texto = QString(e.ancho, QLatin1Char('-'));
                break;
            }
            linea.push_back(c);
        }
        salida.push_back(std::move(linea));
    }
    // A picture taller than the band's lines gets the lines it covers.
    while (salida.size() < necesarias) salida.emplace_back();
    return salida;
}

// Works in three passes: all bands in report order become blocks, the blocks fill the pages, and
// the page headers and footers are evaluated when each page's rows are known. When it answers
// false, error holds the reason and no pages are left.
bool PinturaReporte::Compone(const PlantillaReporte& p, DatosReporte& datos, QString& error)
{
    paginas.clear();
    const int total = datos.Total_Filas();
    const size_t niveles = p.grupos.size();

    // Where each group of each level ends, row by row.
    std::vector<std::vector<int>> columnas_grupo(niveles);
    // The key of a level includes the keys of the levels outside it. Two neighbouring rows with
    // the same city in different states therefore belong to different city groups.
    for (size_t g = 0; g < niveles; ++g)
        for (size_t h = 0; h <= g; ++h)
            for (const QString& k : p.grupos[h].claves) columnas_grupo[g].push_back(datos.Indice(k));
    auto misma_clave = [&](size_t g, int a, int b) { return datos.Misma_Clave(columnas_grupo[g], a, b); };
    auto fin_grupo = [&](size_t g, int desde) {
        int f = desde;
        while (f + 1 < total && misma_clave(g, desde, f + 1)) ++f;
        return f;
    };

    std::vector<BloqueSeccion> bloques;
    // The band is evaluated right here, and its block is kept even without lines because it may
    // carry a page break.
    auto agrega = [&](const Banda* b, const Ambito& a, bool detalle, bool salto, bool con_siguiente) {
        BloqueSeccion bl;
        bl.lineas = Evalua(p, datos, b, a);
        bl.fila = a.fila;
        bl.detalle = detalle;
        bl.salto_antes = salto;
        bl.con_siguiente = con_siguiente;
        bloques.push_back(std::move(bl));
    };
    // With no rows the report header and footer still appear, showing row -1 and counting the
    // empty range 0 to -1.
    agrega(p.Busca_Banda(Clase_Banda::Encabezado_Reporte), {total > 0 ? 0 : -1, 0, total - 1}, false, false, false);
    std::vector<int> inicio_grupo(niveles, 0);
    std::vector<bool> grupo_visto(niveles, false);
    for (int f = 0; f < total; ++f) {
        // The outermost level whose key differs from the previous row's; niveles means no group
        // changed. As keys include the outer ones, every level inside this one changes with it.
        size_t cambia = niveles;
        for (size_t g = 0; g < niveles; ++g)
            if (f == 0 || !misma_clave(g, f - 1, f)) {
                cambia = g;
                break;
            }
        // Closes the finished groups from the innermost outwards, before any new one opens. Their
        // footers show the last row of the group, f - 1, and total from inicio_grupo, which still
        // holds the old start at this point.
        if (f > 0)
            for (size_t g = niveles; g-- > cambia;)
                agrega(p.Busca_Banda(Clase_Banda::Pie_Grupo, p.grupos[g].nombre), {f - 1, inicio_grupo[g], f - 1}, false, false, false);
        for (size_t g = cambia; g < niveles; ++g) {
            inicio_grupo[g] = f;
            // A group that starts a page does so from its second occurrence on.
            const bool salto = p.grupos[g].nueva_pagina && grupo_visto[g];
            grupo_visto[g] = true;
            // The range runs to the end of the group, found by looking ahead, so a header can show
            // totals of rows that come after it. The last argument keeps the header from being
            // left alone at the foot of a page.
            agrega(p.Busca_Banda(Clase_Banda::Encabezado_Grupo, p.grupos[g].nombre), {f, f, fin_grupo(g, f)}, false, salto, true);
        }
        agrega(p.Busca_Banda(Clase_Banda::Detalle), {f, f, f}, true, false, false);
    }
    // The last row has no following row to close its groups, so their footers are added here; with
    // no rows, no group was ever opened.
    for (size_t g = niveles; g-- > 0 && total > 0;)
        agrega(p.Busca_Banda(Clase_Banda::Pie_Grupo, p.grupos[g].nombre), {total - 1, inicio_grupo[g], total - 1}, false, false, false);
    agrega(p.Busca_Banda(Clase_Banda::Pie_Reporte), {total > 0 ? total - 1 : -1, 0, total - 1}, false, false, false);

    // Page capacity in lines, the same for every device.
    const QSizeF papel = QPageSize(p.hoja).size(QPageSize::Point);
    const double alto = p.orientacion == QPageLayout::Portrait ? papel.height() : papel.width();
    // margen holds left, top, right and bottom in millimetres. A page 792 points high with 10 mm
    // above and below leaves about 735.3 points, which at a line spacing of 12 makes 61 whole
    // lines.
    const double util = alto - (p.margen[1] + p.margen[3]) * 72.0 / 25.4;
    // The small addition keeps an exact fit whole: a quotient of 60 that comes out as
    // 59.9999999999 still gives 60 lines.
    lineas_pagina = static_cast<int>(std::floor(util / p.interlineado + 1e-9));
    const Banda* encabezado = p.Busca_Banda(Clase_Banda::Encabezado_Pagina);
    const Banda* pie = p.Busca_Banda(Clase_Banda::Pie_Pagina);
    // Suppression depends on formulas only, so the header and footer take the same lines on every page.
    const int fijas = static_cast<int>(Evalua(p, datos, encabezado, {}).size() + Evalua(p, datos, pie, {}).size());
    const int cuerpo = lineas_pagina - fijas;
    if (cuerpo < 1) {
        error = QStringLiteral("La plantilla de reporte ") + p.archivo + QStringLiteral(" no deja lugar en la página para el cuerpo.");
        return false;
    }

    // The rows a page holds: the first and last shown by any block, and the range of its detail
    // rows. They become the row and totals of the page's header and footer; -1 means none so far.
    struct Contexto {
        int primera = -1, ultima = -1, det_desde = -1, det_hasta = -1;
    };
    std::vector<Contexto> contextos(1);
    paginas.emplace_back();
    // Pages and contexts grow together, since the last pass pairs them by index.
    auto nueva = [&] {
        paginas.emplace_back();
        contextos.emplace_back();
    };
    // A group without a header band still starts its page: the break waits for the next lines.
    bool salto = false;
    for (size_t i = 0; i < bloques.size(); ++i) {
        const BloqueSeccion& b = bloques[i];
        const int n = static_cast<int>(b.lineas.size());
        salto = salto || b.salto_antes;
        // An empty block is skipped only after its break has been noted in salto, which stays set
        // until a block with lines arrives.
        if (n == 0) continue;
        // A break asked for on a page whose body is still empty is already satisfied, so no blank
        // page comes out.
        if (salto && !paginas.back().cuerpo.empty()) nueva();
        salto = false;
        int necesita = n;
        // Only the nearest block with lines is counted. With 60 body lines and 55 used, a 2-line
        // header before a 4-line detail needs 6, and 61 does not fit, so the header moves to the
        // next page with its detail.
        if (b.con_siguiente)
            for (size_t j = i + 1; j < bloques.size(); ++j)
                if (!bloques[j].lineas.empty()) {
                    necesita += static_cast<int>(bloques[j].lineas.size());
                    break;
                }
        // When the two together exceed a whole page, keeping them together is impossible and the
        // block is placed by its own size.
        if (necesita > cuerpo) necesita = n;
        const int usadas = static_cast<int>(paginas.back().cuerpo.size());
        // A block that fits on one page is moved whole rather than split. A taller one starts
        // where it is and is broken line by line below.
        if (necesita <= cuerpo && usadas > 0 && usadas + necesita > cuerpo) nueva();
        for (const LineaSalida& l : b.lineas) {
            if (static_cast<int>(paginas.back().cuerpo.size()) >= cuerpo) nueva();
            paginas.back().cuerpo.push_back(l);
            Contexto& c = contextos.back();
            // Blocks of a report without rows carry row -1 and must not become the page's first or
            // last row.
            if (b.fila >= 0) {
                if (c.primera < 0) c.primera = b.fila;
                c.ultima = b.fila;
            }
            if (b.detalle) {
                if (c.det_desde < 0) c.det_desde = b.fila;
                c.det_hasta = b.fila;
            }
        }
    }
    const int cuenta = static_cast<int>(paginas.size());
    for (int i = 0; i < cuenta; ++i) {
        Pagina& pg = paginas[static_cast<size_t>(i)];
        const Contexto& c = contextos[static_cast<size_t>(i)];
        // A page without detail rows gets the empty range 0 to -1, so its counts are 0.
        const int desde = c.det_desde < 0 ? 0 : c.det_desde;
        const int hasta = c.det_desde < 0 ? -1 : c.det_hasta;
        // The header shows the page's first row and the footer its last; totals in both cover the
        // detail rows of this page alone.
        pg.encabezado = Evalua(p, datos, encabezado, {c.primera, desde, hasta});
        pg.pie = Evalua(p, datos, pie, {c.ultima, desde, hasta});
        // The page count is final only now. Marks can stand in any of the three parts, so a report
        // or group band may show page numbers too.
        for (auto* parte : {&pg.encabezado, &pg.cuerpo, &pg.pie})
            for (LineaSalida& l : *parte)
                for (Celda& celda : l) {
                    if (celda.marca == Celda::Marca::Pagina) celda.texto = QString::number(i + 1);
                    else if (celda.marca == Celda::Marca::Paginas) celda.texto = QString::number(cuenta);
                }
    }
    return true;
}

void Dimensiona_Vista(QPrintPreviewDialog& vista)
{
    // Left to itself the dialog opens at the size of its toolbar, where no page can be read; a
    // window manager may also ignore the maximized state. Most of the screen, the page as wide
    // as the window.
    QWidget* ventana = vista.parentWidget();
    // The screen of the parent window is preferred, so the preview opens on the monitor the user
    // is working on.
    const QScreen* pantalla = ventana && ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (pantalla) {
        const QRect area = pantalla->availableGeometry();
        QRect marco(QPoint(), area.size() * 9 / 10);
        marco.moveCenter(area.center());
        vista.setGeometry(marco);
    }
    // The page widget is a child the dialog creates itself, hence the search by type and the test
    // for null.
    if (auto* pagina = vista.findChild<QPrintPreviewWidget*>()) pagina->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // The dialog's own choice of fit follows, so its toolbar shows the one in use.
    for (QAction* accion : vista.findChildren<QAction*>())
        if (accion->objectName() == QLatin1String("fitWidthAction")) accion->setChecked(true);
}

void PinturaReporte::Muestra_Vista_Previa(const PlantillaReporte& p, const QString& titulo, Qt::WindowStates estado) const
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(titulo);
    // The full sheet with zero margins is used because Dibuja adds the template's margins itself;
    // printer margins on top would shift the layout.
    impresora.setFullPage(true);
    impresora.setPageLayout(QPageLayout(QPageSize(p.hoja), p.orientacion, QMarginsF()));
    QPrintPreviewDialog vista(&impresora, Forma_Principal ? Forma_Principal->Ventana() : nullptr);
    vista.setObjectName(QStringLiteral("Vista_Previa_Reporte"));
    vista.setWindowTitle(titulo);
    // Runs each time the preview needs its pages, and again for the real printing. Capturing this
    // and p by reference holds because the dialog is modal and ends before this method returns.
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                     [this, &p](QPrinter* impresora_vista) { Dibuja(p, *impresora_vista); });
    Dimensiona_Vista(vista);
    // The preview's print button opens the print dialog prepared here, as any modal of the programs.
    const QList<QToolBar*> barras = vista.findChildren<QToolBar*>();
    // The print action is taken to be the last one of the first toolbar.
    QAction* imprime = barras.isEmpty() || barras.front()->actions().isEmpty() ? nullptr : barras.front()->actions().back();
    // Disconnecting succeeds only if the action was wired to the dialog's own print slot, which
    // confirms it is the right one. Otherwise nothing is replaced and the dialog keeps its
    // behaviour.
    if (imprime && QObject::disconnect(imprime, SIGNAL(triggered(bool)), &vista, SLOT(_q_print()))) {
        imprime->setObjectName(QStringLiteral("printAction"));
        QObject::connect(imprime, &QAction::triggered, &vista, [&vista, &impresora, titulo] {
            QPrintDialog dialogo(&impresora, &vista);
            Prepara_Dialogo_Impresion(dialogo, titulo);
            // Cancelling the print dialog returns to the preview, which stays open.
            if (Dialogos().Ejecuta_Modal(dialogo) != QDialog::Accepted) return;
            auto* pagina = vista.findChild<QPrintPreviewWidget*>();
            // Asks for the pages again through paintRequested, this time on the printer as the
            // print dialog has just set it up.
            if (pagina) pagina->print();
            vista.accept();
            // Printed to a file (the only choice without a printer): the user is told which, as every
            // printing kept as a PDF file does.
            const QString archivo = impresora.outputFileName();
            // Tested after printing, so that the notice appears only for a file that exists.
            if (pagina && impresora.outputFormat() == QPrinter::PdfFormat && !archivo.isEmpty() && QFileInfo::exists(archivo))
                Avisa_Impresion_PDF(archivo, QPrinterInfo::availablePrinterNames().isEmpty());
        });
    }
    vista.setWindowState(estado);
    Dialogos().Ejecuta_Modal(vista);
}

QString PinturaReporte::Texto(const PlantillaReporte& p) const
{
    const int ancho = p.columnas;
    QStringList textos;
    for (const Pagina& pg : paginas) {
        QStringList lineas;
        for (const auto* parte : {&pg.encabezado, &pg.cuerpo, &pg.pie})
            for (const LineaSalida& l : *parte) {
                QString t(ancho, QLatin1Char(' '));
                // Each cell overwrites its own columns in a line of blanks; where two cells
                // overlap, the later one wins.
                for (const Celda& c : l) t.replace(c.col, c.ancho, Alinea(c.texto, c.ancho, c.alineacion));
                while (t.endsWith(QLatin1Char(' '))) t.chop(1);
                lineas << t;
            }
        textos << lineas.join(QLatin1Char('\n'));
    }
    // The form feed stands on a line of its own between pages and does not follow the last one.
    // Unlike in Dibuja, the footer comes right after the body, without blank lines to push it to
    // the bottom.
    return textos.join(QStringLiteral("\n\f\n"));
}

bool PinturaReporte::Dibuja(const PlantillaReporte& p, QPagedPaintDevice& dispositivo) const
{
    if (paginas.empty()) return false;
    // Page layout and full-page mode are set before the painter begins, so the first page already
    // has the right size and its origin at the corner of the sheet.
    dispositivo.setPageLayout(QPageLayout(QPageSize(p.hoja), p.orientacion, QMarginsF()));
    if (auto* impresora = dynamic_cast<QPrinter*>(&dispositivo)) impresora->setFullPage(true);
    QPainter pintor;
    if (!pintor.begin(&dispositivo)) return false;
    // Layout in points, drawn in device units.
    const double fx = dispositivo.logicalDpiX() / 72.0;
    const double fy = dispositivo.logicalDpiY() / 72.0;
    const QSizeF papel = QPageSize(p.hoja).size(QPageSize::Point);
    // The sheet size is given upright, so landscape takes its height as the width.
    const double ancho_papel = p.orientacion == QPageLayout::Portrait ? papel.width() : papel.height();
    const double mm = 72.0 / 25.4;
    const double izquierda = p.margen[0] * mm, arriba = p.margen[1] * mm;
    // Width of one character column in points. A sheet 612 points wide with 10 mm margins leaves
    // about 555.3, so 80 columns are about 6.94 points each, whatever the font's own character
    // width.
    const double columna = (ancho_papel - (p.margen[0] + p.margen[2]) * mm) / p.columnas;
    const double linea = p.interlineado;
    QFont normal(p.letra);
    normal.setPointSizeF(p.tamano);
    QFont negrita = normal;
    negrita.setBold(true);
    QPen pluma(Qt::black);
    pluma.setWidthF(0.6 * fx);

    auto dibuja_linea = [&](const LineaSalida& l, int fila) {
        for (const Celda& c : l) {
            const QRectF r((izquierda + c.col * columna) * fx, (arriba + fila * linea) * fy, c.ancho * columna * fx,
                           c.alto * linea * fy);
            if (c.es_imagen) {
                if (c.imagen.isNull()) continue;
                // The picture is fitted inside its cell without distortion: 200 by 100 pixels in a
                // cell of 100 by 100 units are drawn 100 by 50, against the cell's top edge.
                const QSizeF s = QSizeF(c.imagen.size()).scaled(r.size(), Qt::KeepAspectRatio);
                double x = r.left();
                if (c.alineacion & Qt::AlignRight) x = r.right() - s.width();
                else if (c.alineacion & Qt::AlignHCenter) x = r.left() + (r.width() - s.width()) / 2;
                pintor.drawImage(QRectF(QPointF(x, r.top()), s), c.imagen);
            } else if (c.raya) {
                pintor.setPen(pluma);
                pintor.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            } else {
                pintor.setPen(Qt::black);
                pintor.setFont(c.negrita ? negrita : normal);
                pintor.drawText(r, static_cast<int>(c.alineacion | Qt::AlignVCenter) | Qt::TextSingleLine, c.texto);
            }
        }
    };
    bool primera = true;
    for (const Pagina& pg : paginas) {
        // The device starts with a page open, so a new one is asked for only from the second page
        // on.
        if (!primera) dispositivo.newPage();
        primera = false;
        pintor.save();
        int fila = 0;
        for (const LineaSalida& l : pg.encabezado) dibuja_linea(l, fila++);
        for (const LineaSalida& l : pg.cuerpo) dibuja_linea(l, fila++);
        fila = lineas_pagina - static_cast<int>(pg.pie.size());
        for (const LineaSalida& l : pg.pie) dibuja_linea(l, fila++);
        pintor.restore();
    }
    return pintor.end();
}

}  // namespace motor_reporte

QString Archivo_Impresion_PDF()
{
    // The environment variable wins over the setting, and one holding only blanks counts as unset.
    const QString entorno = qEnvironmentVariable("KVL_IMPRESORA_PDF").trimmed();
    if (!entorno.isEmpty()) return entorno;
    return Lee_Configuracion(QStringLiteral("Impresion"), QStringLiteral("Archivo_PDF")).trimmed();
}

QString Carpeta_Impresion_PDF()
{
    const QString entorno = qEnvironmentVariable("KVL_CARPETA_IMPRESION").trimmed();
    if (!entorno.isEmpty()) return entorno;
    const QString ajuste = Lee_Configuracion(QStringLiteral("Impresion"), QStringLiteral("Carpeta_PDF")).trimmed();
    if (!ajuste.isEmpty()) return ajuste;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Korvel/impresiones");
}

namespace {

// Draws through the callback on a PDF writer and reports its failure to the user here, so callers
// need not show a message of their own.
bool Escribe_PDF(const QString& archivo, const QString& titulo, const std::function<bool(QPagedPaintDevice&)>& dibuja)
{
    QPdfWriter escritor(archivo);
    escritor.setTitle(titulo);
    escritor.setCreator(QStringLiteral("Korvel"));
    if (dibuja(escritor)) return true;
    Muestra_Error(QStringLiteral("No se puede escribir el archivo ") + archivo + QStringLiteral(" de la impresión."));
    return false;
}

}  // namespace

bool Imprime_En_Impresora(const QString& titulo, const std::function<bool(QPagedPaintDevice&)>& dibuja)
{
    const QString pdf = Archivo_Impresion_PDF();
    // A named file is used under that same name for each printing, so a new printing replaces the
    // previous one.
    if (!pdf.isEmpty()) return Escribe_PDF(pdf, titulo, dibuja);
    QPrinter impresora(QPrinter::HighResolution);
    // Without any printer Qt falls back to a PDF with no file: the printing is kept as a PDF file in
    // the printings' folder instead of being lost, and the user is told where.
    if (impresora.outputFormat() == QPrinter::PdfFormat && impresora.outputFileName().isEmpty()) {
        const QString carpeta = Carpeta_Impresion_PDF();
        // Creates missing parent folders as well, and succeeds when the folder already exists.
        if (!QDir().mkpath(carpeta)) {
            Muestra_Error(QStringLiteral("La impresora no está disponible (Online) y no se puede crear la carpeta de impresiones ")
                          + carpeta + QStringLiteral(": LA IMPRESION NO SE EMITIO."));
            return false;
        }
        const QString archivo = Archivo_Nuevo_En(carpeta, titulo);
        if (!Escribe_PDF(archivo, titulo, dibuja)) return false;
        // Shown only once the file has been written; a failure has already had its message in
        // Escribe_PDF.
        Avisa_Impresion_PDF(archivo, true);
        return true;
    }
    impresora.setDocName(titulo);
    dibuja(impresora);
    return true;
}
