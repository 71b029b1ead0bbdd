#pragma once
// Keyboard, caption and toolbar conventions shared by every form: key codes and shift states as
// the forms compare them, the form-level key preview and toolbar pictures.
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QTabWidget;
class QVBoxLayout;

class QAction;
class QEvent;
class QIcon;
class QKeyEvent;
class QTabWidget;
class QToolBar;
class QWidget;

// Key codes the forms compare (the classic virtual-key numbers).
enum Codigo_Tecla : int {
    Tecla_Retroceso = 8, Tecla_Tab = 9, Tecla_Enter = 13, Tecla_Escape = 27, Tecla_Espacio = 32,
    Tecla_Arriba = 38, Tecla_Abajo = 40, Tecla_Suprimir = 46, Tecla_Menu = 93, Tecla_Decimal = 110,
    Tecla_F3 = 114, Tecla_F4 = 115, Tecla_F5 = 116, Tecla_F12 = 123
};
// Shift state bits: 1 Shift, 2 Ctrl, 4 Alt.
int Codigo_Tecla_Evento(const QKeyEvent* evento);
int Estado_Shift_Evento(const QKeyEvent* evento);

QString Traduce_Tecla_Alt(int tecla, int shift);
void Cambia_Pestana(QTabWidget* pestanas, int tecla, int shift);
// Enter without Shift, consumed, unless the form is in query mode.
bool Es_Enter(int& tecla, int shift, const QWidget* forma);
bool Es_Escape(int tecla, int shift);
bool Es_Tecla_Menu(int tecla, int shift);
// Alt+R or Enter presses "Aceptar", Alt+L or Esc "Cancelar" through pulsa, and the key is consumed;
// false for any other key.
bool Teclas_Aceptar_Cancelar(int& tecla, int shift, const QWidget* forma,
                             const std::function<void(const QString& clave)>& pulsa);

// Positions are given in twips, 15 to a pixel.
int Pixeles(int twips);
int Twips(int pixeles);

// The form's bar across the top of the form, with the room the form gives it.
void Coloca_Barra(QToolBar* barra, QWidget* forma);
// Some commands of a bar (by key) show their pictures only, their captions as tooltips, while the
// bar with every caption is wider than the room Coloca_Barra gives it; so the bar needs no more
// than its width with those pictures alone.
void Leyendas_Si_Caben(QToolBar* barra, const QStringList& claves);
// The width a bar needs at least (those commands as pictures only), and with every caption.
int Ancho_Minimo_Barra(QToolBar* barra);
int Ancho_Con_Leyendas(QToolBar* barra);
void Coloca_CONLIS(QWidget* caja, QWidget* boton);
// Keeps a small picture (a pick list's or a help marker) at the top right corner of its caption,
// wherever the layout moves the caption; the caption's text stays clear of it.
void Sigue_Etiqueta(QLabel* etiqueta, QLabel* imagen);
// The small picture beside a code's caption that opens its pick list ("CONLIS", index n).
QLabel* Nueva_Imagen_Lista(QWidget* padre, int indice, const QString& ayuda = QStringLiteral("Lista de valores con DblClick o F4"));
// A help picture ("Tip", index n) with its help as tooltip.
QLabel* Nueva_Imagen_Tip(QWidget* padre, int indice, const QString& ayuda);
// A caption whose buddy is the control it names.
QLabel* Nueva_Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, QWidget* amigo);
// The page of a tab control with a vertical layout of its own.
QVBoxLayout* Nueva_Pagina(QTabWidget* pestanas, const QString& titulo, const QString& nombre = {});
void Resalta_Control(QWidget* control, QWidget* marco);
void Asigna_Titulo(QWidget* forma, const QString& texto);

// The picture catalogue: pictures by key ("ADD", "DEL", ..., "CUSTOM1".."CUSTOM15", "PRINT24").
QIcon Imagen_Catalogo(const QString& clave);
void Asigna_Imagenes(QToolBar* barra, int tamano);
void Asigna_Imagen_Boton(QToolBar* barra, int indice, const QString& clave);
// A toolbar's button by index counted from 1 (separators count), and its key.
QAction* Boton_Barra(QToolBar* barra, int indice);
QAction* Boton_Barra(QToolBar* barra, const QString& clave);
QAction* Agrega_Boton(QToolBar* barra, const QString& clave, const QString& titulo, bool habilitado = true);
void Agrega_Separador(QToolBar* barra, const QString& clave);
QString Clave_Boton(const QAction* boton);

// Form-level key preview: the handler sees every key pressed in the form (or its children)
// before the focused control; setting the code to 0 consumes the key.
class VistaPreviaTeclas;
VistaPreviaTeclas* Instala_Vista_Previa(QWidget* forma, std::function<void(int& tecla, int shift)> manejador);
