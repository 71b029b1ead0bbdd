#pragma once
// The points of sale (tills) of one branch in a grid and, below it, the cash drawers of the point
// the user is on, one per currency of the company: what the central branch form and the store's
// branch form share. The tables are those of one family, "GN" central or "PV" store
// (<F>_PUNTO_VENTA, <F>_PUNTO_VENTA_GAVETA, <F>_MONEDA), written through <F>_Graba_Punto_Venta and
// <F>_Graba_Gaveta inside the form's save transaction.
#include <QObject>
#include <QStringList>

#include <functional>

class Grid;
class QGroupBox;
class QLabel;
class QTabWidget;
class QWidget;

class PuntosVenta final : public QObject {
    Q_OBJECT
public:
    struct Definicion {
        QString familia;
        // The points grid's columns as the table names them, the point's code first.
        QStringList columnas;
        // Default widths of the drawer grid's columns "Moneda" and "Descripción".
        QString ancho_moneda;
        QString ancho_descripcion;
        // The literals of the company and of the branch shown.
        std::function<QString()> empresa;
        std::function<QString()> sucursal;
        // The form lays itself out again (the drawer frame was shown or hidden).
        std::function<void()> acomoda;
        // The tab that holds the grids, brought to the front when a row is refused.
        QTabWidget* pestanas = nullptr;
        int pestana = 0;
    };

    // forma: the form (its name is the grids' settings section); the points grid goes into
    // padre_puntos and the drawer frame into padre_gaveta, where the form lays them out.
    PuntosVenta(Definicion definicion, QWidget* forma, QWidget* padre_puntos, QWidget* padre_gaveta);
    ~PuntosVenta() override;

    Grid* PUNTO = nullptr;
    Grid* GAVETA = nullptr;
    QGroupBox* frmGAVETA = nullptr;
    // The point whose drawers the frame shows, on the frame's caption line.
    QLabel* CODIGO_PUNTO_VENTA = nullptr;

    // The company's base currency, proposed to a point without drawers.
    QString moneda_base;
    // While the form saves, the grids' focus handlers leave the grids and the drawer frame as the
    // user left them: they are what is being saved.
    bool grabando = false;

    // The branch's points as stored (the series list of the points grid set beforehand), one empty
    // row below them, and the drawers of the first; foco also moves the active cell to row 1.
    void Lee_Puntos(bool foco);
    // Deletes the stored point of the active row with its drawers at once, after asking; true
    // also when the row's point is not stored (the row may go).
    bool Del_Punto();
    // Every row that is not blank has all its cells; at the first empty cell the message, the
    // cell made active and false.
    bool Valida_Puntos();
    bool Graba_Puntos();
    // The drawer frame for the point of a row: shown for a point that invoices, and filled.
    void Muestra_Gavetas(int fila);
    // Fills the drawer grid for the point of a grid row (-1: the active row).
    void Info_Gaveta(int fila);
    // Deletes the drawers of the point shown; with preguntar, only after a Yes.
    bool Elimina_Gaveta(bool preguntar);
    // Every ticked currency of the point shown has its description and amount.
    bool Valida_Gavetas();
    // Replaces the drawers of the point shown by the ticked currencies.
    bool Graba_Gaveta();
    // The cells the mode lets the user type into; the drawers' currency never.
    void Bloquea(bool bloquear);
    // A cell still being typed into is part of what is saved.
    void Termina_Edicion();
    // The point's code on the drawer frame's caption line, right after the caption.
    void Coloca_Codigo();
    void Sin_Foco();

private:
    void PUNTO_GotFocus();
    void PUNTO_Advance();
    void PUNTO_LeaveCell(int col, int fila, int nueva_col, int nueva_fila);
    void PUNTO_ComboDropDown(int col, int fila);
    void PUNTO_ComboCloseUp(int col, int fila);
    void PUNTO_EditMode(int col, int fila, int modo, bool cambio);
    void PUNTO_KeyDown(int& tecla, int& shift);
    void PUNTO_KeyPress(int& tecla);
    QString Tabla(const char* nombre) const;
    QString Sql_Elimina(const QString& literal_punto, bool solo_gavetas) const;
    QString Donde_Punto(const QString& literal_punto) const;
    void Muestra_Pestana();

    Definicion def_;
    QWidget* forma_ = nullptr;
    // The code a list cell of PUNTO held when its list dropped down.
    QString codigo_previo_;
};
